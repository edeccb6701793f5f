// EasingsHelper: a table of formula values, the four bounce branches and their bounds.
#include "util/easings_helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The branch formulas, to tell which branch a boundary value went through.
float Bounce3(float x) {
  const float d = x - 0.8181818f;
  return 7.5625f * d * d + 0.9375f;
}
float Bounce4(float x) {
  const float d = x - 0.95454544f;
  return 7.5625f * d * d + 0.984375f;
}

TEST(EasingsHelper, ValuesOfTheThreeFormulas) {
  struct Case {
    float x;
    EaseType ease;
    float expected;
  };
  const float belowLastBound = std::nextafter(0.90909094f, 0.0f);
  const Case cases[] = {
      {0.5f, EaseType::easeNone, 0.5f},
      {0.37f, EaseType::easeNone, 0.37f},
      {0.5f, EaseType::easeInOutSine, 0.5f},
      {0.0f, EaseType::easeInOutSine, 0.0f},
      {1.0f, EaseType::easeInOutSine, 1.0f},
      {0.25f, EaseType::easeInOutSine, (std::cos(0.25f * 3.1415927f) - 1) * -0.5f},
      {0.0f, EaseType::easeOutElastic, 0.0f},
      {1.0f, EaseType::easeOutElastic, 1.0f + 0.5f / 1024.0f},  // a little above 1, no special case
      {0.2f, EaseType::easeOutBounce, 7.5625f * 0.2f * 0.2f},                                // branch 1
      {0.5f, EaseType::easeOutBounce, 7.5625f * 0.04545456f * 0.04545456f + 0.75f},          // branch 2
      {0.8f, EaseType::easeOutBounce, Bounce3(0.8f)},                                        // branch 3
      {1.0f, EaseType::easeOutBounce, 1.0f},                                                 // branch 4
      {belowLastBound, EaseType::easeOutBounce, Bounce3(belowLastBound)},  // below the double bound
      {0.90909094f, EaseType::easeOutBounce, Bounce4(0.90909094f)},        // above it
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(EasingsHelper::EaseValue(c.x, c.ease), c.expected)
        << "x " << c.x << " ease " << static_cast<int>(c.ease);
  }
  // The two sides of the last bound give different floats, so the branch taken shows exactly.
  EXPECT_EQ(EasingsHelper::easeOutBounce(belowLastBound), Bounce3(belowLastBound));
  EXPECT_NE(Bounce3(belowLastBound), Bounce4(belowLastBound));
  EXPECT_EQ(EasingsHelper::easeOutElastic(0.0f), 0.0f);
  EXPECT_GT(EasingsHelper::easeOutElastic(1.0f), 1.0f);
}

TEST(EasingsHelper, UnknownTypesLeaveTheValueUnchanged) {
  EXPECT_EQ(EasingsHelper::EaseValue(0.3f, static_cast<EaseType>(7)), 0.3f);
  EXPECT_EQ(EasingsHelper::EaseValue(0.3f, static_cast<EaseType>(-1)), 0.3f);
}

}  // namespace
