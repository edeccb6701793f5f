// Transform: an object's local position, rotation and scale, its parent and children, and the
// conversions between its local space and the world.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/affine.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

class SceneObject;

enum class Space { Self, World };

// Where a transform is in the world, derived from the local placements of its parent chain.
struct WorldPlacement {
  Affine matrix;  // local space to world space: each local scale, rotation and position in turn
  Quat rotation;  // the product of the chain's local rotations
  Vec3 lossyScale{1, 1, 1};  // the product of the chain's local scales
  // Nothing in the chain turns or scales: the matrix only moves points (most containers).
  bool translationOnly = true;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  // Local placement, relative to the parent (or the world without one).
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Changed();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }
  // Degrees, each in [0, 360) when read.
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::Euler(degrees);
    Changed();
  }

  // World placement. It is kept from one query to the next and derived again, from the nearest
  // ancestor that has not changed, only after a change of a local placement or a parent above.
  const WorldPlacement& world() const {
    if (stale_ & kStaleWorld) RefreshWorld();
    return world_;
  }
  // A root's world placement is its local one: read without deriving anything.
  Vec3 position() const { return parent_ ? world().matrix.origin : localPosition_; }
  Quat rotation() const { return parent_ ? world().rotation : localRotation_; }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 lossyScale() const { return parent_ ? world().lossyScale : localScale_; }
  void SetPosition(Vec3 world);
  // What position() would read after SetPosition(world), worked out without setting anything.
  Vec3 PositionOnceSetTo(Vec3 world) const;
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 world, Quat rot) {
    SetPosition(world);
    SetRotation(rot);
  }

  // The object's own axes in world space.
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const { return world().matrix.TransformPoint(local); }
  // A zero scale axis anywhere up the chain has no inverse: that local coordinate comes out 0.
  Vec3 InverseTransformPoint(Vec3 worldPoint) const { return worldToLocal().TransformPoint(worldPoint); }
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }

  void Translate(Vec3 delta, Space space = Space::Self);
  // Turns by Euler angles (degrees) about the object's own axes or the world's.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  // Orbits `point` about the world axis `axis`, turning the object with the orbit.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

  // Hierarchy. Re-parenting keeps the world placement when `keepWorld` is set, otherwise the
  // local values are kept as they are. A null parent makes the object a root of its scene.
  // Refused (returns false) when it would make an object its own ancestor.
  Transform* parent() const { return parent_; }
  bool SetParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // The first direct child with that name, or a path "a/b/c" of names; null when none.
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);

  // Change tracking. Every change of the local placement or of the parent lists the transform
  // once in the engine's moved list (its children move with it and are not listed themselves),
  // until the list is cleared. Systems that keep something derived from world placements
  // collect that list instead of checking every object.
  bool listedAsMoved() const { return movedSlot_ >= 0; }
  // Systems that keep such derived data count themselves on the transforms it comes from, so
  // that a walk over a moved tree visits only the branches that hold watched transforms.
  void AddWatcher();
  void RemoveWatcher();
  bool watched() const { return watchers_ > 0; }
  bool watchedInTree() const { return watchersInTree_ > 0; }  // this one or one below it

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;

  // Every change of the local placement or of the parent: listed as moved, and the world
  // placement of this transform and of all below it marked stale.
  void Changed() {
    Moved();
    if (stale_ != kStaleBoth) MarkStale();
  }
  void Moved() {
    if (movedSlot_ < 0) ListAsMoved();
  }
  void ListAsMoved();

  // A stale transform has stale descendants (a fresh one has fresh ancestors), so marking stops
  // at a transform that is stale already: a moving parent whose children nobody reads costs
  // one look at each child.
  void MarkStale();
  void RefreshWorld() const;
  const Affine& worldToLocal() const {
    if (stale_ & kStaleInverse) RefreshInverse();
    return inverse_;
  }
  void RefreshInverse() const;

  static constexpr uint8_t kStaleWorld = 1;
  static constexpr uint8_t kStaleInverse = 2;  // derived separately: only a few transforms need it
  static constexpr uint8_t kStaleBoth = kStaleWorld | kStaleInverse;

  SceneObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  int32_t movedSlot_ = -1;  // position in the engine's moved list, -1 when not listed
  uint32_t watchers_ = 0;
  uint32_t watchersInTree_ = 0;  // watchers_ of this transform and all below it
  mutable uint8_t stale_ = kStaleBoth;
  mutable WorldPlacement world_;
  mutable Affine inverse_;  // world space to local space
};
