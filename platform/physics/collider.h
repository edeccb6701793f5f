// Colliders: box and sphere shapes on a scene object, placed by the object's transform
// (position, rotation and scale), on the object's layer. A trigger collider reports contacts
// and is not solid; the stand-in has no solid response, so a pair is reported when at least one
// of its colliders is a trigger. A collider takes part in physics while it is enabled on an
// active object.
//
// Contacts are found between bodies (objects with a MovingBody) and every other collider. A
// collider without a body is treated as still: the physics world keeps its world shape and
// bounds and derives them again only when its object (or a parent of it) has moved, as the
// transforms report, so a still collider that moves is never missed and one that stays costs
// nothing per step. Changes of `center`, `size` or `radius` are seen by the exact tests; call
// SyncBounds after growing a still collider by far.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/shapes.h"

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};  // the shape's centre in the object's local space

  // The shape in world space from the object's current placement.
  virtual WorldShape WorldShapeNow() const = 0;

  // Places the collider in the broad phase again from its current placement.
  void SyncBounds();

  // True while the collider takes part in contacts and ray casts.
  bool inPhysics() const { return proxy_ >= 0; }

  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  // The size (box) or the radius as x (sphere): with `center`, what the world shape is made
  // from besides the placement.
  virtual Vec3 LocalExtent() const = 0;

 private:
  friend class PhysicsWorld;
  int32_t proxy_ = -1;  // slot in the physics world, -1 when not taking part
};

// A box of `size` (local units) centred on `center`, oriented with its object. World bounds are
// exact for rotated and scaled objects (an oriented box, not its axis-aligned hull); a parent
// chain with non-uniform scale under rotation is approximated by the product of the scales.
class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};

  WorldShape WorldShapeNow() const override;
  const char* KindName() const override { return "BoxCollider"; }

 protected:
  Vec3 LocalExtent() const override { return size; }
};

// A sphere of `radius` (local units) centred on `center`; the radius scales with the largest
// absolute scale component.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  WorldShape WorldShapeNow() const override;
  const char* KindName() const override { return "SphereCollider"; }

 protected:
  Vec3 LocalExtent() const override { return {radius, 0, 0}; }
};
