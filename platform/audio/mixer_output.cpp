// MixerOutput: device start-up, the effects as mixer chunks, playing and cutting.
#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/effect_synth.h"

namespace audio {

namespace {

// The sound libraries behind SDL print their own complaints to standard error while they look
// for a device; the reason SDL gives is what we report, on one line.
class QuietStandardError {
 public:
  QuietStandardError() {
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

MixerOutput::~MixerOutput() { Close(); }

bool MixerOutput::Open(std::string& error) {
  if (open_) return true;
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  // The device takes our format as it is: SDL converts for the hardware behind it.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    Close();
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  for (size_t i = 0; i < effects_.size(); ++i) {
    Effect& e = effects_[i];
    const std::vector<int16_t> mono = SynthesizeEffect(static_cast<SoundEffect>(i), kSampleRate);
    e.samples.resize(mono.size() * 2);
    for (size_t s = 0; s < mono.size(); ++s) e.samples[2 * s] = e.samples[2 * s + 1] = mono[s];
    e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.samples.data()),
                                static_cast<Uint32>(e.samples.size() * sizeof(int16_t)));
  }
  Sound::SetOutput(this);
  return true;
}

void MixerOutput::Close() {
  if (open_) {
    Sound::SetOutput(nullptr);
    Mix_HaltChannel(-1);
    for (Effect& e : effects_) {
      if (e.chunk) Mix_FreeChunk(e.chunk);  // a quick-loaded chunk does not own its samples
      e.chunk = nullptr;
    }
    Mix_CloseAudio();
    open_ = false;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void MixerOutput::Play(SoundEffect effect) {
  const size_t index = static_cast<size_t>(effect);
  if (!open_ || index >= effects_.size() || !effects_[index].chunk) return;
  // All channels busy: this effect is skipped, the ones sounding carry on.
  Mix_PlayChannel(-1, effects_[index].chunk, 0);
}

void MixerOutput::StopAll() {
  if (open_) Mix_HaltChannel(-1);
}

int MixerOutput::Playing() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace audio
