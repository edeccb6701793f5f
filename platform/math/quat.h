// Rotations as unit quaternions (x, y, z, w). Euler angles are degrees and apply roll about Z,
// then pitch about X, then yaw about Y; a positive yaw turns forward (+Z) towards right (+X).
// Composition, rotating a vector, normalising and inverting are single precision and inline
// (every transform walk uses them); the builders and conversions work in double inside.
#pragma once

#include "platform/math/vec.h"

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // Rotation by `degrees` about `axis` (need not be unit length).
  static Quat AngleAxis(float degrees, Vec3 axis);
  // From Euler angles in degrees (x pitch, y yaw, z roll): q = yaw * pitch * roll.
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  // Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
  // A zero forward gives the identity.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // The shortest rotation that turns direction `from` into direction `to`. The identity when
  // either is zero; a half turn about an axis perpendicular to `from` when they are opposite.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  // Spherical interpolation along the shorter arc; t clamped to 0..1.
  static Quat Slerp(Quat a, Quat b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
  static Quat Lerp(Quat a, Quat b, float t);
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quat a, Quat b);
  // The identity for a (near) zero quaternion, which is no rotation at all.
  static Quat Inverse(Quat q) {
    const float normSquared = Dot(q, q);
    if (!(normSquared > 1e-30f)) return Identity();
    const float inverse = 1.0f / normSquared;
    return {-q.x * inverse, -q.y * inverse, -q.z * inverse, q.w * inverse};
  }

  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
  Vec3 EulerAngles() const;
  // Unit quaternion; the identity for a zero quaternion.
  Quat Normalized() const {
    const float normSquared = Dot(*this, *this);
    // Products of unit quaternions drift from unit length by rounding only: there one Newton
    // step from 1 gives 1 / sqrt(n) to well below float precision, without the slow sqrt and
    // division. Far from 1 the float square may under- or overflow: the careful path takes over.
    float inverse;
    if (std::fabs(normSquared - 1.0f) < 1e-4f) {
      inverse = 1.5f - 0.5f * normSquared;
    } else if (normSquared > 1e-20f && normSquared < 1e20f) {
      inverse = 1.0f / std::sqrt(normSquared);
    } else {
      return NormalizedCarefully();
    }
    return {x * inverse, y * inverse, z * inverse, w * inverse};
  }

  // Composition: (a * b) applies b first, then a.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates a direction or point.
  constexpr Vec3 operator*(Vec3 v) const {
    // q v q* for a unit q, written as v + w t + u x t with t = 2 (u x v).
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  constexpr bool operator==(const Quat&) const = default;

 private:
  Quat NormalizedCarefully() const;
};
