// EffectSynth: makes the game's sound effects at start-up from short descriptions of tones
// (pitch glides, wave shape, loudness with a quick attack and a soft release), so the game
// ships no sound files. Pure computation: 16-bit mono samples at any rate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/sound.h"

namespace audio {

enum class Wave { Sine, Square, Triangle, Noise };

// One tone of an effect; tones follow one another.
struct Tone {
  float startHz;
  float endHz;    // the pitch glides from startHz to endHz over the tone
  float seconds;
  Wave wave;
  float volume;   // 0..1 of full scale
};

// The tones that make up an effect.
const std::vector<Tone>& EffectTones(SoundEffect effect);

// The effect's samples at `sampleRate`; every sample lies in -32767..32767.
std::vector<int16_t> SynthesizeEffect(SoundEffect effect, int sampleRate);
std::vector<int16_t> Synthesize(const std::vector<Tone>& tones, int sampleRate);

}  // namespace audio
