// EasingsHelper: the formulas, in 32-bit floats like the authored motion was tuned with.
#include "util/easings_helper.h"

#include <cmath>

float EasingsHelper::EaseValue(float x, EaseType ease) {
  switch (ease) {
    case EaseType::easeInOutSine:
      return easeInOutSine(x);
    case EaseType::easeOutBounce:
      return easeOutBounce(x);
    case EaseType::easeOutElastic:
      return easeOutElastic(x);
    default:
      return x;
  }
}

float EasingsHelper::easeInOutSine(float x) { return (std::cos(x * 3.1415927f) - 1.0f) * -0.5f; }

float EasingsHelper::easeOutElastic(float x) {
  constexpr float kThird = 2.0943952f;  // 2 pi / 3
  return std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * kThird) + 1.0f;
}

float EasingsHelper::easeOutBounce(float x) {
  constexpr float n = 7.5625f;
  if (x < 0.36363637f) return n * x * x;
  if (x < 0.72727275f) {
    const float d = x - 0.54545456f;
    return n * d * d + 0.75f;
  }
  // This bound is compared in double precision, as the motion was tuned with.
  if (static_cast<double>(x) < 0.9090909090909091) {
    const float d = x - 0.8181818f;
    return n * d * d + 0.9375f;
  }
  const float d = x - 0.95454544f;
  return n * d * d + 0.984375f;
}
