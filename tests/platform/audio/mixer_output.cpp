// MixerOutput on SDL's dummy and disk audio drivers: effects reach the mixer while sound is on,
// the sound setting cuts them at once, a missing device leaves the game silent.
#include "platform/audio/mixer_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace audio {
namespace {

class MixerOutputTest : public ::testing::Test {
 protected:
  MixerOutputTest() {
    Sound::SetEnabled(true);
    Sound::SetFocusMuted(false);
  }
  ~MixerOutputTest() override {
    output.Close();
    unsetenv("SDL_AUDIODRIVER");
    Sound::SetEnabled(true);
    Sound::SetFocusMuted(false);
  }
  MixerOutput output;
};

TEST_F(MixerOutputTest, PlaysWhileOnAndTheSettingCutsEverythingAtOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  ASSERT_TRUE(output.Open(error)) << error;
  Sound::Play(SoundEffect::Pickup);
  Sound::Play(SoundEffect::Win);
  EXPECT_EQ(output.Playing(), 2);
  Sound::SetEnabled(false);
  EXPECT_EQ(output.Playing(), 0);
  Sound::Play(SoundEffect::Pickup);
  EXPECT_EQ(output.Playing(), 0);
  Sound::SetEnabled(true);
  Sound::SetFocusMuted(true);
  Sound::Play(SoundEffect::Coins);
  EXPECT_EQ(output.Playing(), 0);
}

TEST_F(MixerOutputTest, WithoutADeviceOpenFailsAndPlayStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(output.Open(error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(output.open());
  Sound::Play(SoundEffect::Hazard);  // no output attached: nothing happens, nothing fails
  EXPECT_EQ(output.Playing(), 0);
}

TEST_F(MixerOutputTest, AnEffectReachesTheDeviceAsNonSilentSamples) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cashlane-disk-audio-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  ASSERT_TRUE(output.Open(error)) << error;
  Sound::Play(SoundEffect::Win);
  // The disk driver writes what the device would play, at the device's pace.
  bool heard = false;
  for (int attempt = 0; attempt < 100 && !heard; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(file, std::ios::binary);
    char byte = 0;
    while (in.get(byte)) {
      if (byte != 0) {
        heard = true;
        break;
      }
    }
  }
  output.Close();
  unsetenv("SDL_DISKAUDIOFILE");
  std::filesystem::remove(file);
  EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace audio
