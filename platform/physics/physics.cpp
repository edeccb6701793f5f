// Physics: the ray cast entry point.
#include "platform/physics/physics.h"

// Forwards a ray cast to the current engine's PhysicsWorld; without an engine or a world it
// returns false and leaves hit untouched.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerMask mask,
                      TriggerHits triggers) {
  Engine* engine = Engine::CurrentOrNull();
  PhysicsWorld* world = engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
  return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}
