// Affine maps of 3D space as a 3x4 matrix (a linear part and a translation), single precision.
// Transforms keep their world placement in this form: a chain of rotations with non-uniform
// scales stays exact as one affine map, where a rotation and a scale alone would not.
#pragma once

#include <cmath>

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
  static constexpr Affine InverseOfPlacement(Vec3 position, Quat rotation, Vec3 scale) {
    // The inverse of a unit rotation is its transpose: row i of the rotation, scaled by 1 / s_i.
    const Affine r = RotationOf(rotation);
    const Vec3 s = SafeReciprocal(scale);
    Affine m{Vec3::Scale({r.axisX.x, r.axisY.x, r.axisZ.x}, s), Vec3::Scale({r.axisX.y, r.axisY.y, r.axisZ.y}, s),
             Vec3::Scale({r.axisX.z, r.axisY.z, r.axisZ.z}, s), {}};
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

  // The inverse map, written to `out`; false (and `out` untouched) when the linear part is
  // singular, or so near it that single precision cannot invert it.
  bool Invert(Affine& out) const {
    // The rows of the inverse are the cross products of pairs of columns, over the determinant.
    const Vec3 row0 = Vec3::Cross(axisY, axisZ);
    const Vec3 row1 = Vec3::Cross(axisZ, axisX);
    const Vec3 row2 = Vec3::Cross(axisX, axisY);
    const float det = Vec3::Dot(axisX, row0);
    if (!std::isnormal(det)) return false;
    const float inv = 1.0f / det;
    out.axisX = Vec3{row0.x, row1.x, row2.x} * inv;
    out.axisY = Vec3{row0.y, row1.y, row2.y} * inv;
    out.axisZ = Vec3{row0.z, row1.z, row2.z} * inv;
    out.origin = -out.TransformVector(origin);
    return true;
  }

  // 1 / s on each axis, with 0 for a zero axis.
  static constexpr Vec3 SafeReciprocal(Vec3 s) {
    auto reciprocal = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {reciprocal(s.x), reciprocal(s.y), reciprocal(s.z)};
  }

  constexpr Vec3 TransformVector(Vec3 v) const { return axisX * v.x + axisY * v.y + axisZ * v.z; }
  constexpr Vec3 TransformPoint(Vec3 p) const { return TransformVector(p) + origin; }

  // Composition: (a * b) applies b first, then a.
  constexpr Affine operator*(const Affine& b) const {
    return {TransformVector(b.axisX), TransformVector(b.axisY), TransformVector(b.axisZ), TransformPoint(b.origin)};
  }
};
