// The haptic feedback service: the on flag, the record and the rumble output.
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>

namespace {

// The service keeps its state in statics shared by the whole test program, so it is reset both
// before and after each test.
class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() {
    Haptics::SetOn(true);
    Haptics::ClearRecorded();
  }
  ~HapticsTest() override {
    Haptics::SetOn(true);
    // The output set by a test captures a local vector by reference; left in place, it would write
    // to a dead object on the next pulse.
    Haptics::SetRumbleOutput(nullptr);
    Haptics::ClearRecorded();
  }
};

TEST_F(HapticsTest, PulsesAreRecordedInOrderAndReachTheRumble) {
  std::vector<HapticPulse> rumbled;
  Haptics::SetRumbleOutput([&rumbled](HapticPulse p) { rumbled.push_back(p); });
  Haptics::Light();
  Haptics::Warning();
  Haptics::Heavy();
  const std::vector<HapticPulse> expected{HapticPulse::Light, HapticPulse::Warning, HapticPulse::Heavy};
  EXPECT_EQ(Haptics::Recorded(), expected);
  EXPECT_EQ(rumbled, expected);
}

TEST_F(HapticsTest, OffDropsEveryPulseUntilOnAgain) {
  Haptics::SetOn(false);
  EXPECT_FALSE(Haptics::IsOn());
  Haptics::Heavy();
  Haptics::Warning();
  EXPECT_TRUE(Haptics::Recorded().empty());
  Haptics::SetOn(true);
  Haptics::Light();
  EXPECT_EQ(Haptics::Recorded(), std::vector<HapticPulse>{HapticPulse::Light});
}

TEST_F(HapticsTest, RecordKeepsTheNewestPulses) {
  // Fills the record to its limit, so the Heavy pulse after it has to push out the oldest one.
  for (size_t i = 0; i < Haptics::kRecordLimit; ++i) Haptics::Light();
  Haptics::Heavy();
  EXPECT_EQ(Haptics::Recorded().size(), Haptics::kRecordLimit);
  EXPECT_EQ(Haptics::Recorded().back(), HapticPulse::Heavy);
}

}  // namespace
