// MovingBody: tells the physics world when its object's colliders start or stop moving.
#include "platform/physics/moving_body.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

void MovingBody::OnEnabled() { object().engine().System<PhysicsWorld>().BodyChanged(object()); }

void MovingBody::OnDisabled() {
  if (PhysicsWorld* world = object().engine().FindSystem<PhysicsWorld>()) world->BodyChanged(object());
}
