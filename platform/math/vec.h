// Game math: 2D and 3D vectors of floats. The world is left-handed and Y-up:
// +X right, +Y up, +Z forward. The small operations live here, inline, because they run in
// every hot loop of the game (contacts, tweens, steering).
#pragma once

#include <cmath>

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
// Below this length a vector has no usable direction (a hundredth of a millimetre in world units).
constexpr float kNearZeroLength = 1e-5f;

constexpr float Clamp(float v, float lo, float hi) {
  // Written out rather than std::clamp, which is undefined when lo > hi.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }  // t clamped to 0..1
// 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Near-equality for tests and thresholds: |a - b| <= eps * max(1, |a|, |b|).
inline bool Approximately(float a, float b, float eps = 1e-5f) {
  const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= eps * scale;
}
// Angle in degrees wrapped into [0, 360).
float Repeat360(float degrees);
}  // namespace math

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {math::LerpUnclamped(a.x, b.x, t), math::LerpUnclamped(a.y, b.y, t)};
  }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }  // t clamped
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; the zero vector for a (near) zero vector.
  Vec3 Normalized() const {
    const float length = Length();
    if (!(length > math::kNearZeroLength)) return Zero();
    return *this / length;
  }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {math::LerpUnclamped(a.x, b.x, t), math::LerpUnclamped(a.y, b.y, t), math::LerpUnclamped(a.z, b.z, t)};
  }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }  // t clamped
  // Moves from current towards target by at most maxDelta, never past it.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    // A negative step would move away from the target; "towards" never does, so it stays put.
    if (!(maxDelta > 0.0f)) return current;
    const Vec3 toTarget = target - current;
    const float distance = toTarget.Length();
    if (distance <= maxDelta) return target;
    return current + toTarget * (maxDelta / distance);
  }
  // Angle in degrees (0..180) between two directions; 0 when either is (near) zero.
  static float Angle(Vec3 from, Vec3 to);
  // The part of v along onNormal (need not be unit length); zero for a (near) zero normal.
  static Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float lengthSquared = onNormal.LengthSquared();
    if (!(lengthSquared > math::kNearZeroLength * math::kNearZeroLength)) return Zero();
    return onNormal * (Dot(v, onNormal) / lengthSquared);
  }
  // v with its part along planeNormal removed; v itself for a (near) zero normal.
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
