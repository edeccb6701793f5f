// Inline sine and cosine: they agree with the double-precision library across the angles the
// motions use, by a few units in the last place, and hand large angles and NaN to the library.
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TrigTest, AgreesWithTheLibraryOverEveryRange) {
  struct Range {
    float from, to, tolerance;
  };
  const Range ranges[] = {
      {-1.0f, 1.0f, 2e-7f},          // small turns, both signs
      {-7.0f, 7.0f, 3e-7f},          // around every quadrant border
      {0.0f, 70.0f, 6e-7f},          // the swings of a punch
      {-8000.0f, 8000.0f, 2e-5f},    // long turns: the angle itself is coarser than this
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.from);
    double worst = 0;
    for (int i = 0; i <= 100000; ++i) {
      const float x = r.from + (r.to - r.from) * static_cast<float>(i) / 100000.0f;
      float s, c;
      math::SinCos(x, s, c);
      worst = std::fmax(worst, std::fabs(s - std::sin(static_cast<double>(x))));
      worst = std::fmax(worst, std::fabs(c - std::cos(static_cast<double>(x))));
    }
    EXPECT_LE(worst, r.tolerance);
  }
}

TEST(TrigTest, ExactWhereItMattersAndSafeOutsideItsRange) {
  float s, c;
  math::SinCos(0.0f, s, c);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(c, 1.0f);
  math::SinCos(1e6f, s, c);
  EXPECT_FLOAT_EQ(s, std::sin(1e6f));
  EXPECT_FLOAT_EQ(c, std::cos(1e6f));
  math::SinCos(std::numeric_limits<float>::quiet_NaN(), s, c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  math::SinCos(std::numeric_limits<float>::infinity(), s, c);
  EXPECT_TRUE(std::isnan(s));
}

}  // namespace
