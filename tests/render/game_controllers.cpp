// GameControllers: the three pulses are three distinct rumbles, stronger and longer in turn.
#include "platform/render/game_controllers.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(GameControllersTest, LightWarningAndHeavyRumbleStrongerAndLongerInTurn) {
  const Rumble light = RumbleFor(HapticPulse::Light);
  const Rumble warning = RumbleFor(HapticPulse::Warning);
  const Rumble heavy = RumbleFor(HapticPulse::Heavy);
  EXPECT_LT(light.low, warning.low);
  EXPECT_LT(warning.low, heavy.low);
  EXPECT_LT(light.ms, warning.ms);
  EXPECT_LT(warning.ms, heavy.ms);
  EXPECT_GT(light.ms, 0u);
}

}  // namespace
}  // namespace render
