// Transforms: local and world placement, hierarchy changes.
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

Transform::~Transform() {
  // A listed transform takes itself off the engine's moved list first, so that the list keeps no
  // reference to a destroyed object.
  if (movedSlot_ >= 0) owner_.engine().UnlistMoved(*this);
}

void Transform::ListAsMoved() { owner_.engine().ListMoved(*this); }

void Transform::AddWatcher() {
  ++watchers_;
  // Starts at this transform, so its own count is included, then adds one to each ancestor up to
  // the root.
  for (Transform* t = this; t; t = t->parent_) ++t->watchersInTree_;
}

void Transform::RemoveWatcher() {
  // Must pair with an earlier AddWatcher: the counts are unsigned and would wrap below zero.
  --watchers_;
  for (Transform* t = this; t; t = t->parent_) --t->watchersInTree_;
}

void Transform::MarkStale() {
  stale_ = kStaleBoth;
  for (Transform* child : children_) {
    // A child with only its inverse stale still has a fresh world placement, so the descent stops
    // only where both bits are set.
    if (child->stale_ != kStaleBoth) child->MarkStale();
  }
}

void Transform::RefreshWorld() const {
  // Asking the parent first refreshes stale ancestors from the top down, which keeps every
  // ancestor of a fresh transform fresh.
  const WorldPlacement* above = parent_ ? &parent_->world() : nullptr;
  if (above && !above->translationOnly) {
    world_.matrix = above->matrix * Affine::FromPlacement(localPosition_, localRotation_, localScale_);
    world_.rotation = above->rotation * localRotation_;
    world_.lossyScale = Vec3::Scale(above->lossyScale, localScale_);
    world_.translationOnly = false;
  } else {
    // Under a parent that only moves points the product is the local placement shifted by the
    // parent's origin; written out, it saves the multiplication by an identity.
    const Vec3 origin = above ? localPosition_ + above->matrix.origin : localPosition_;
    // With a parent origin of (5, 0, 0) and a local position of (1, 2, 0), the origin becomes (6,
    // 2, 0).
    world_.matrix = Affine::FromPlacement(origin, localRotation_, localScale_);
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
    world_.translationOnly = localRotation_ == Quat::Identity() && localScale_ == Vec3::One();
  }
  // Only the world bit is cleared; the inverse stays stale until worldToLocal() asks for it.
  stale_ &= static_cast<uint8_t>(~kStaleWorld);
}

void Transform::RefreshInverse() const {
  // One inversion of the world matrix, however deep the chain. A zero scale axis somewhere up
  // the chain leaves nothing to invert: then each level's inverse is taken in turn, the zero
  // axis mapped to 0.
  const WorldPlacement& placement = world();
  const Vec3 s = placement.lossyScale;
  if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f || !placement.matrix.Invert(inverse_)) {
    const Affine local = Affine::InverseOfPlacement(localPosition_, localRotation_, localScale_);
    // The world matrix is parent times local, so its inverse is the local inverse times the
    // parent's, in that order.
    inverse_ = parent_ ? local * parent_->worldToLocal() : local;
  }
  stale_ &= static_cast<uint8_t>(~kStaleInverse);
}

void Transform::SetPosition(Vec3 worldPoint) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  Changed();
}

// The result can differ from worldPoint through rounding or a flattened axis: under an unrotated
// root at x = 3 with x scale 0, asking for x = 5 gives local 0 and reads back 3.
Vec3 Transform::PositionOnceSetTo(Vec3 worldPoint) const {
  if (!parent_) return worldPoint;
  // The same steps as SetPosition and then RefreshWorld take.
  const Vec3 local = parent_->InverseTransformPoint(worldPoint);
  const WorldPlacement& above = parent_->world();
  if (!above.translationOnly) return (above.matrix * Affine::FromPlacement(local, localRotation_, localScale_)).origin;
  return local + above.matrix.origin;
}

void Transform::SetRotation(Quat worldRotation) {
  // World rotation is parent times local, so the parent's part is undone from the left.
  localRotation_ = (parent_ ? Quat::Inverse(parent_->rotation()) * worldRotation : worldRotation).Normalized();
  Changed();
}

void Transform::Translate(Vec3 delta, Space space) {
  // A Self delta is turned but not scaled: its length is in world units even on a scaled object.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat turn = Quat::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  // A half turn about the up axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 forward = worldTarget - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (forward.LengthSquared() < 1e-12f) return;
  SetRotation(Quat::LookRotation(forward, worldUp));
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return true;
  // IsChildOf counts the transform itself, so this also refuses making it its own parent.
  if (newParent && newParent->IsChildOf(*this)) return false;
  // Read before the parent changes, since afterwards these would be derived from the new chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The whole subtree's count leaves the old ancestors while parent_ still leads to them, and
  // joins the new ones after the switch. Ancestors common to both end up unchanged.
  for (Transform* t = parent_; t; t = t->parent_) t->watchersInTree_ -= watchersInTree_;
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  for (Transform* t = parent_; t; t = t->parent_) t->watchersInTree_ += watchersInTree_;
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 4 under a parent scale of 2 becomes a local scale of 2.
    localScale_ = parent_ ? Vec3::Scale(worldScale, Affine::SafeReciprocal(parent_->lossyScale())) : worldScale;
  }
  // Covers the scale written directly above, and is the only marking when the local values are
  // kept.
  Changed();
  owner_.engine().ParentChanged(owner_);
  return true;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      // The first match is final: a later sibling of the same name is not tried if the rest of the
      // path fails.
      if (child->owner_.name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // Still at the start only when the path was empty, which finds nothing.
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts positions after the removal: moving A to 2 in A, B, C gives B, C, A. Larger
  // values mean last.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}
