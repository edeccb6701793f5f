// EffectSynth: every effect is short, audible, free of clicks at its ends and its own.
#include "platform/audio/effect_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace audio {
namespace {

// Checks the 16-bit samples that SynthesizeEffect makes for the effects in this list. The tests go
// through the list for length, loudness, quiet ends and mutual difference, so an effect that is
// not entered here is left out of those checks.
constexpr SoundEffect kAll[] = {SoundEffect::Pickup, SoundEffect::GoodGate, SoundEffect::Hazard,
                                SoundEffect::Damage, SoundEffect::StatusUp, SoundEffect::Win,
                                SoundEffect::Lose,   SoundEffect::Button,   SoundEffect::Coins};

TEST(EffectSynthTest, EveryEffectIsShortAudibleAndStartsAndEndsNearSilence) {
  constexpr int kRate = 44100;
  for (SoundEffect effect : kAll) {
    SCOPED_TRACE(SoundEffectName(effect));
    const std::vector<int16_t> s = SynthesizeEffect(effect, kRate);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(s.size(), static_cast<size_t>(kRate));  // under a second
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000);  // clearly audible
    // A jump at either end would be heard as a click. The start may reach 200 of 32767, about 0.6%
    // of full scale, and the end 2000, about 6%.
    EXPECT_LT(std::abs(static_cast<int>(s.front())), 200);
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 2000);
  }
}

TEST(EffectSynthTest, EffectsDifferFromOneAnother) {
  std::set<std::vector<int16_t>> distinct;
  for (SoundEffect effect : kAll) distinct.insert(SynthesizeEffect(effect, 22050));
  // Equal sample lists collapse into one entry of the set, so the sizes match only if no two
  // effects are the same.
  EXPECT_EQ(distinct.size(), std::size(kAll));
}

TEST(EffectSynthTest, LengthFollowsTheRateAndABadRateGivesNothing) {
  const size_t at22 = SynthesizeEffect(SoundEffect::Win, 22050).size();
  const size_t at44 = SynthesizeEffect(SoundEffect::Win, 44100).size();
  // Twice the rate gives twice the samples, with a few allowed for rounding.
  EXPECT_NEAR(static_cast<double>(at44), 2.0 * static_cast<double>(at22), 8);
  EXPECT_TRUE(SynthesizeEffect(SoundEffect::Win, 0).empty());
}

}  // namespace
}  // namespace audio
