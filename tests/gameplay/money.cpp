// Money items: the endless spin and the half-unit bob.
#include "gameplay/money.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/engine_fixture.h"

namespace {

class MoneyTest : public EngineFixture {};

TEST_F(MoneyTest, TheBobStaysHalfAUnitUpAndDownHoweverManySpinsHaveCompleted) {
  SceneObject& o = Create("Money");
  o.transform().SetPosition({1, 0.4f, 20});
  o.AddComponentWith<Money>([](Money& m) { m.curve = Curve::EaseInOut(0, 0, 1, 1); });
  Step();
  // Over a minute: more than ten spins of 5.5 s and fifteen bobs of 2 s each way.
  for (int cycle = 0; cycle < 15; ++cycle) {
    float low = 1e9f, high = -1e9f;
    // 240 frames are four seconds, one bob up and down, so each round meets both extremes whatever
    // its phase.
    for (int frame = 0; frame < 240; ++frame) {
      Step();
      low = std::min(low, o.transform().position().y);
      high = std::max(high, o.transform().position().y);
    }
    EXPECT_NEAR(low, 0.4f, 0.01f) << "cycle " << cycle;
    EXPECT_NEAR(high, 0.9f, 0.01f) << "cycle " << cycle;
  }
  EXPECT_FLOAT_EQ(o.transform().position().x, 1);
  EXPECT_FLOAT_EQ(o.transform().position().z, 20);
}

TEST_F(MoneyTest, TheSpinKeepsTurningAfterEachTurn) {
  SceneObject& o = Create("Money");
  o.AddComponent<Money>();
  Step();
  for (int turn = 0; turn < 3; ++turn) {
    // A quarter of the 5.5 s turn brings forward from +Z to +X; the other three quarters bring it
    // back.
    StepSeconds(5.5 / 4);
    const Vec3 quarter = o.transform().forward();
    EXPECT_NEAR(quarter.x, 1, 0.05f) << "turn " << turn;
    StepSeconds(5.5 * 3 / 4);
    EXPECT_NEAR(o.transform().forward().z, 1, 0.05f) << "turn " << turn;
  }
}

}  // namespace
