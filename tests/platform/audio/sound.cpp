// Sound: the two mute flags, the record and the output.
#include "platform/audio/sound.h"

#include <gtest/gtest.h>

namespace {

// Checks which effects Sound passes on to its output and which it holds back. The flags, the
// record and the output belong to Sound as a whole and outlive a test, so the fixture resets them
// before and after each one. CountingOutput takes the place of a real device, keeping the played
// effects in order and counting the requests to stop.
class CountingOutput final : public SoundOutput {
 public:
  void Play(SoundEffect effect) override { played.push_back(effect); }
  void StopAll() override { ++stops; }
  std::vector<SoundEffect> played;
  int stops = 0;
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    Sound::SetEnabled(true);
    Sound::SetFocusMuted(false);
    Sound::ClearRecorded();
    Sound::SetOutput(&output);
  }
  ~SoundTest() override {
    // The output is a member of the fixture and is destroyed after this body, so Sound must let go
    // of it first.
    Sound::SetOutput(nullptr);
    Sound::SetEnabled(true);
    Sound::SetFocusMuted(false);
    Sound::ClearRecorded();
  }
  CountingOutput output;
};

TEST_F(SoundTest, AudibleEffectsReachTheOutputInOrder) {
  Sound::Play(SoundEffect::Pickup);
  Sound::Play(SoundEffect::Win);
  const std::vector<SoundEffect> expected{SoundEffect::Pickup, SoundEffect::Win};
  EXPECT_EQ(output.played, expected);
  EXPECT_EQ(Sound::Recorded(), expected);
}

TEST_F(SoundTest, EitherFlagSilencesAndCutsWhatIsSounding) {
  struct Case {
    const char* name;
    bool enabled, focusMuted, audible;
  };
  const Case cases[] = {
      {"on", true, false, true},
      {"setting off", false, false, false},
      {"window away", true, true, false},
      {"both", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags go back to audible before the counts are cleared, so a stop counted below was
    // caused by this case's own flags.
    Sound::SetEnabled(true);
    Sound::SetFocusMuted(false);
    output.played.clear();
    output.stops = 0;
    Sound::SetEnabled(c.enabled);
    Sound::SetFocusMuted(c.focusMuted);
    Sound::Play(SoundEffect::Hazard);
    EXPECT_EQ(Sound::Audible(), c.audible);
    EXPECT_EQ(output.played.size(), c.audible ? 1u : 0u);
    EXPECT_EQ(output.stops > 0, !c.audible);
  }
}

TEST_F(SoundTest, SettingBackOnPlaysAgain) {
  Sound::SetEnabled(false);
  Sound::Play(SoundEffect::Coins);
  Sound::SetEnabled(true);
  Sound::Play(SoundEffect::Button);
  // Coins was played while sound was off and is dropped, not kept for later.
  EXPECT_EQ(output.played, std::vector<SoundEffect>{SoundEffect::Button});
}

TEST_F(SoundTest, WithoutAnOutputPlayIsSilentAndSafe) {
  Sound::SetOutput(nullptr);
  Sound::Play(SoundEffect::Lose);
  Sound::SetEnabled(false);
  // Sound keeps the record itself, so the effect is noted even though no output received it.
  EXPECT_EQ(Sound::Recorded(), std::vector<SoundEffect>{SoundEffect::Lose});
}

}  // namespace
