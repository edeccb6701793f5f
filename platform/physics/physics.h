// Physics: ray casts against the colliders of the running engine.
#pragma once

#include <limits>

#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

class Physics {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  // The nearest collider hit by the ray from `origin` along `direction` (need not be unit
  // length) within maxDistance, among colliders on the layers of `mask`; see PhysicsWorld.
  static bool Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kUnlimited,
                      LayerMask mask = Layers::kEverything, TriggerHits triggers = TriggerHits::Hit);
};
