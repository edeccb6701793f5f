// Ease: exact ends for every shape, known values inside, and the default.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace {

// Checks the easing curves by sampling `EaseValue`: exact ends over this whole list, known points
// inside, and the range that some curves keep or leave. The list is kept by hand, Linear plus ten
// families of In, Out and InOut, so a new shape is tested at its ends only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryShapeStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAll) {
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << static_cast<int>(e);
    // Times outside 0 to 1 are held to the nearer end, so a tween that steps past its end still
    // lands on its target.
    EXPECT_EQ(EaseValue(e, -3.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(EaseValue(e, 7.0f), 1.0f) << static_cast<int>(e);
  }
}

TEST(Ease, ValuesInside) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the usual formulas: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and
  // InExpo at 0.5 is 2^-5 = 0.03125. InBounce at 0.8 mirrors OutBounce at 0.2, hence 1 - 0.3025.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1.0f / 3, 0.5f},    {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::InBounce, 0.8f, 1 - 0.3025f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Ease, BackAndElasticOvershootOthersStayInside) {
  auto range = [](Ease e, float& lo, float& hi) {
    // Each starts at the opposite end, so the first sample already replaces or confirms it. The
    // 1001 samples include both ends.
    lo = 1, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float v = EaseValue(e, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  };
  float lo, hi;
  range(Ease::OutBack, lo, hi);
  EXPECT_GT(hi, 1.05f);
  range(Ease::InBack, lo, hi);
  EXPECT_LT(lo, -0.05f);
  range(Ease::OutElastic, lo, hi);
  EXPECT_GT(hi, 1.1f);
  for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutExpo, Ease::InCirc}) {
    range(e, lo, hi);
    // No tolerance here: even a rounding error outside 0 to 1 fails.
    EXPECT_GE(lo, 0.0f) << static_cast<int>(e);
    EXPECT_LE(hi, 1.0f) << static_cast<int>(e);
  }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
