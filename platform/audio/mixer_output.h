// MixerOutput: the sound output of the windowed game, through SDL2_mixer. Open synthesises the
// nine effects for the device's rate and attaches itself to Sound; without an audio device it
// reports why and Sound stays silent. Only programs that play sound link this file's library
// (platform_audio); the rest of the engine layer never needs SDL2_mixer.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound.h"

namespace audio {

class MixerOutput final : public SoundOutput {
 public:
  MixerOutput() = default;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;
  ~MixerOutput() override;

  // Opens the default audio device (SDL's choice, or SDL_AUDIODRIVER) and attaches to Sound.
  // False, with the reason, when there is none; the game then runs silently.
  bool Open(std::string& error);
  void Close();
  bool open() const { return open_; }

  void Play(SoundEffect effect) override;
  void StopAll() override;

  // Effects sounding now (for tests).
  int Playing() const;

  static constexpr int kChannels = 16;  // effects that may overlap
  static constexpr int kSampleRate = 44100;

 private:
  struct Effect {
    std::vector<int16_t> samples;  // interleaved in the device's channel count
    Mix_Chunk* chunk = nullptr;
  };
  bool open_ = false;
  bool subsystem_ = false;
  std::array<Effect, kSoundEffectCount> effects_{};
};

}  // namespace audio
