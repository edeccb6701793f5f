// Transforms: local and world placement, hierarchy changes.
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace {
Vec3 SafeInverse(Vec3 s) {
  auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform::~Transform() {
  if (movedSlot_ >= 0) owner_.engine().UnlistMoved(*this);
}

void Transform::ListAsMoved() { owner_.engine().ListMoved(*this); }

void Transform::AddWatcher() {
  ++watchers_;
  for (Transform* t = this; t; t = t->parent_) ++t->watchersInTree_;
}

void Transform::RemoveWatcher() {
  --watchers_;
  for (Transform* t = this; t; t = t->parent_) --t->watchersInTree_;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(t->localScale_, s);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  for (const Transform* t = this; t; t = t->parent_) {
    p = t->localRotation_ * Vec3::Scale(t->localScale_, p) + t->localPosition_;
  }
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Vec3::Scale(SafeInverse(localScale_), Quat::Inverse(localRotation_) * (p - localPosition_));
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Moved();
}

void Transform::SetRotation(Quat world) {
  localRotation_ = (parent_ ? Quat::Inverse(parent_->rotation()) * world : world).Normalized();
  Moved();
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat turn = Quat::Euler(eulerDegrees);
  if (space == Space::Self) {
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
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 forward = worldTarget - position();
  if (forward.LengthSquared() < 1e-12f) return;
  SetRotation(Quat::LookRotation(forward, worldUp));
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return true;
  if (newParent && newParent->IsChildOf(*this)) return false;
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (Transform* t = parent_; t; t = t->parent_) t->watchersInTree_ -= watchersInTree_;
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  for (Transform* t = parent_; t; t = t->parent_) t->watchersInTree_ += watchersInTree_;
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale_ = parent_ ? Vec3::Scale(worldScale, SafeInverse(parent_->lossyScale())) : worldScale;
  }
  Moved();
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
      if (child->owner_.name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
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
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}
