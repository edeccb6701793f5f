// EasingsHelper: the three easing formulas the game's UI motion uses, picked by EaseType.
#pragma once

#include <cstdint>

enum class EaseType : int32_t { easeNone = 0, easeInOutSine = 1, easeOutBounce = 2, easeOutElastic = 3 };

class EasingsHelper {
 public:
  // The eased value of x; any other type (easeNone included) gives x unchanged.
  static float EaseValue(float x, EaseType ease);
  static float easeInOutSine(float x);
  // No special case at the ends: 0 at 0, a little above 1 at 1.
  static float easeOutElastic(float x);
  static float easeOutBounce(float x);
};
