// Affine maps of 3D space as a 3x4 matrix (a linear part and a translation), single precision.
// Transforms keep their world placement in this form: a chain of rotations with non-uniform
// scales stays exact as one affine map, where a rotation and a scale alone would not.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec.h"

struct Affine {
  // The images of the unit axes (the columns of the linear part) and of the origin.
  Vec3 axisX{1, 0, 0};
  Vec3 axisY{0, 1, 0};
  Vec3 axisZ{0, 0, 1};
  Vec3 origin{};

  static constexpr Affine Identity() { return {}; }

  // Scales, then rotates, then translates: a transform's local placement.
  static constexpr Affine FromPlacement(Vec3 position, Quat rotation, Vec3 scale) {
    const Affine r = RotationOf(rotation);
    return {r.axisX * scale.x, r.axisY * scale.y, r.axisZ * scale.z, position};
  }

  // The reverse of FromPlacement: takes off the translation, the rotation, then the scale. A
  // zero scale axis has no inverse; it maps to 0, so the map stays defined on a flat object.
  static Affine InverseOfPlacement(Vec3 position, Quat rotation, Vec3 scale) {
    const Affine r = RotationOf(Quat::Inverse(rotation));
    const Vec3 s{SafeReciprocal(scale.x), SafeReciprocal(scale.y), SafeReciprocal(scale.z)};
    Affine m{Vec3::Scale(r.axisX, s), Vec3::Scale(r.axisY, s), Vec3::Scale(r.axisZ, s), {}};
    m.origin = -m.TransformVector(position);
    return m;
  }

  // The rotation matrix of a unit quaternion.
  static constexpr Affine RotationOf(Quat q) {
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{1 - (yy + zz), xy + wz, xz - wy}, {xy - wz, 1 - (xx + zz), yz + wx}, {xz + wy, yz - wx, 1 - (xx + yy)}, {}};
  }

  static constexpr float SafeReciprocal(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

  constexpr Vec3 TransformVector(Vec3 v) const { return axisX * v.x + axisY * v.y + axisZ * v.z; }
  constexpr Vec3 TransformPoint(Vec3 p) const { return TransformVector(p) + origin; }

  // Composition: (a * b) applies b first, then a.
  constexpr Affine operator*(const Affine& b) const {
    return {TransformVector(b.axisX), TransformVector(b.axisY), TransformVector(b.axisZ), TransformPoint(b.origin)};
  }
};
