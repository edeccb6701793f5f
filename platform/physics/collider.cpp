// Colliders: world shapes and registration with the physics world.
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace {

struct WorldPose {
  Vec3 point;  // the collider's centre
  Quat rotation;
  Vec3 scale;
};

// One walk up the parent chain for the centre, the rotation and the scale together.
WorldPose PoseOf(const Transform& transform, Vec3 localCenter) {
  WorldPose pose{localCenter, Quat::Identity(), Vec3::One()};
  for (const Transform* t = &transform; t; t = t->parent()) {
    const Quat local = t->localRotation();
    pose.point = local * Vec3::Scale(t->localScale(), pose.point) + t->localPosition();
    pose.rotation = local * pose.rotation;
    pose.scale = Vec3::Scale(t->localScale(), pose.scale);
  }
  return pose;
}

}  // namespace

void Collider::OnEnabled() { object().engine().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisabled() {
  if (PhysicsWorld* world = object().engine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

void Collider::SyncBounds() {
  if (proxy_ < 0) return;
  if (PhysicsWorld* world = object().engine().FindSystem<PhysicsWorld>()) world->Replace(*this);
}

WorldShape BoxCollider::WorldShapeNow() const {
  const WorldPose pose = PoseOf(transform(), center);
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.box.center = pose.point;
  shape.box.axis[0] = pose.rotation * Vec3::Right();
  shape.box.axis[1] = pose.rotation * Vec3::Up();
  shape.box.axis[2] = pose.rotation * Vec3::Forward();
  const Vec3 s = Vec3::Scale(size, pose.scale);
  shape.box.half = {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
  return shape;
}

WorldShape SphereCollider::WorldShapeNow() const {
  const WorldPose pose = PoseOf(transform(), center);
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  shape.sphere.center = pose.point;
  const float scale = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
  shape.sphere.radius = std::fabs(radius) * scale;
  return shape;
}
