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

// From the world placement the transform keeps: derived again only when it or a parent moved.
// A root's is its local placement, read as it is (moving bodies are mostly roots that move
// every step: keeping their placement would only add work).
WorldPose PoseOf(const Transform& transform, Vec3 localCenter) {
  if (!transform.parent()) {
    const Quat rotation = transform.localRotation();
    const Vec3 scale = transform.localScale();
    return {rotation * Vec3::Scale(scale, localCenter) + transform.localPosition(), rotation, scale};
  }
  const WorldPlacement& world = transform.world();
  return {world.matrix.TransformPoint(localCenter), world.rotation, world.lossyScale};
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
  // The rotated unit axes, from one conversion of the rotation instead of three rotations.
  const Affine axes = Affine::RotationOf(pose.rotation);
  shape.box.axis[0] = axes.axisX;
  shape.box.axis[1] = axes.axisY;
  shape.box.axis[2] = axes.axisZ;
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
