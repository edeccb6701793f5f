// Game math: the vector operations too large to inline, and the angle wrap.
#include "platform/math/vec.h"

namespace math {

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

float Vec3::Angle(Vec3 from, Vec3 to) {
  // atan2 of |cross| and dot keeps precision near 0 and 180 degrees, where acos of the dot does not.
  const float fromLength = from.Length();
  const float toLength = to.Length();
  if (!(fromLength > math::kNearZeroLength) || !(toLength > math::kNearZeroLength)) return 0.0f;
  const Vec3 a = from / fromLength;
  const Vec3 b = to / toLength;
  return std::atan2(Cross(a, b).Length(), Dot(a, b)) * math::kRadToDeg;
}
