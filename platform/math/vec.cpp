// Game math: vector operations and the scalar helpers the rest of the math leans on.
#include "platform/math/vec.h"

namespace {
// Below this length a vector has no usable direction (a hundredth of a millimetre in world units).
constexpr float kNearZeroLength = 1e-5f;
}  // namespace

namespace math {

float Clamp(float v, float lo, float hi) {
  // Written out rather than std::clamp, which is undefined when lo > hi.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

bool Approximately(float a, float b, float eps) {
  const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= eps * scale;
}

float Repeat360(float degrees) {
  double wrapped = std::fmod(static_cast<double>(degrees), 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  // A tiny negative angle wraps to just below 360, which rounds to 360 in float; and fmod keeps
  // the sign of a negative zero.
  if (result >= 360.0f || result == 0.0f) return 0.0f;
  return result;
}

}  // namespace math

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }

Vec2 Vec2::LerpUnclamped(Vec2 a, Vec2 b, float t) {
  return {math::LerpUnclamped(a.x, b.x, t), math::LerpUnclamped(a.y, b.y, t)};
}

Vec3 Vec3::Normalized() const {
  const float length = Length();
  if (!(length > kNearZeroLength)) return Zero();
  return *this / length;
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }

Vec3 Vec3::LerpUnclamped(Vec3 a, Vec3 b, float t) {
  return {math::LerpUnclamped(a.x, b.x, t), math::LerpUnclamped(a.y, b.y, t),
          math::LerpUnclamped(a.z, b.z, t)};
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  // A negative step would move away from the target; "towards" never does, so it stays put.
  if (!(maxDelta > 0.0f)) return current;
  const Vec3 toTarget = target - current;
  const float distance = toTarget.Length();
  if (distance <= maxDelta) return target;
  return current + toTarget * (maxDelta / distance);
}

float Vec3::Angle(Vec3 from, Vec3 to) {
  // atan2 of |cross| and dot keeps precision near 0 and 180 degrees, where acos of the dot does not.
  const float fromLength = from.Length();
  const float toLength = to.Length();
  if (!(fromLength > kNearZeroLength) || !(toLength > kNearZeroLength)) return 0.0f;
  const Vec3 a = from / fromLength;
  const Vec3 b = to / toLength;
  return std::atan2(Cross(a, b).Length(), Dot(a, b)) * math::kRadToDeg;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
  const float lengthSquared = onNormal.LengthSquared();
  if (!(lengthSquared > kNearZeroLength * kNearZeroLength)) return Zero();
  return onNormal * (Dot(v, onNormal) / lengthSquared);
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
