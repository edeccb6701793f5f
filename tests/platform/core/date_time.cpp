// Dates: the engine's clock as a date source, and differences from the earliest date.
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine_fixture.h"

namespace {

class DateTimeTest : public EngineFixture {};

TEST_F(DateTimeTest, EngineDatesFollowUnscaledTimeEvenWhenTheGameIsHeld) {
  const EngineDateTime dates;
  const DateTimePoint start = dates.Now();
  EXPECT_EQ(start, EngineDateTime::DefaultStart());
  Time::SetScale(0);  // game time stops, real time does not
  Step(60);
  engine->HoldGame();
  Step(60);
  EXPECT_NEAR(SecondsBetween(start, dates.Now()), 2.0, 1e-6);
}

TEST(SecondsBetweenTest, FromTheEarliestDateIsHugeAndFiniteWhereASubtractionWouldOverflow) {
  const double seconds = SecondsBetween(DateTimePoint::min(), SystemDateTime().Now());
  EXPECT_TRUE(std::isfinite(seconds));
  EXPECT_GT(seconds, 1e9);
  const DateTimePoint start = EngineDateTime::DefaultStart();
  EXPECT_NEAR(SecondsBetween(start, start + std::chrono::milliseconds(1500)), 1.5, 1e-9);
}

}  // namespace
