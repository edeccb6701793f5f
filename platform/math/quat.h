// Rotations as unit quaternions (x, y, z, w). Euler angles are degrees and apply roll about Z,
// then pitch about X, then yaw about Y; a positive yaw turns forward (+Z) towards right (+X).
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
  static Quat Inverse(Quat q);

  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
  Vec3 EulerAngles() const;
  // Unit quaternion; the identity for a zero quaternion.
  Quat Normalized() const;

  Quat operator*(Quat o) const;   // composition: (a * b) applies b first, then a
  Vec3 operator*(Vec3 v) const;   // rotates a direction or point
  constexpr bool operator==(const Quat&) const = default;
};
