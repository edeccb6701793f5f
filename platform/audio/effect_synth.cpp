// EffectSynth: the tones of each effect and the synthesis.
#include "platform/audio/effect_synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// Turns short lists of tones into 16-bit mono samples. EffectTones picks the list for an effect,
// and Synthesize renders its tones back to back. For each sample it asks Shape for the wave's
// value at the current phase, then scales that by an envelope and the tone's volume. The noise
// state lives inside one Synthesize call and runs on from tone to tone.
constexpr float kTwoPi = 6.2831853f;
constexpr float kAttack = 0.004f;   // seconds: short enough to click-free start
constexpr float kRelease = 0.35f;   // share of the tone spent fading out

// Note pitches used below.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.00f, C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f;

// Expects phase in 0..1, one full cycle. Only Wave::Noise reads or advances `noise`, and it
// ignores phase.
float Shape(Wave wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(phase * kTwoPi);
    case Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;  // squares sound louder: tamed
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
    case Wave::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;  // fixed seed: the same effect every launch
      // The shift leaves 24 bits, 0..16777215; subtracting 8388608 and dividing by it gives -1 to
      // just under 1.
      return static_cast<float>(static_cast<int32_t>(noise >> 8) - (1 << 23)) / static_cast<float>(1 << 23);
  }
  return 0;
}

}  // namespace

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid.
const std::vector<Tone>& EffectTones(SoundEffect effect) {
  static const std::vector<Tone> pickup{{1200, 1800, 0.07f, Wave::Sine, 0.5f}};
  static const std::vector<Tone> goodGate{
      {C5, C5, 0.06f, Wave::Triangle, 0.5f}, {E5, E5, 0.06f, Wave::Triangle, 0.5f}, {G5, G5, 0.1f, Wave::Triangle, 0.5f}};
  static const std::vector<Tone> hazard{{240, 110, 0.2f, Wave::Square, 0.45f}};
  static const std::vector<Tone> damage{{1, 1, 0.08f, Wave::Noise, 0.4f}, {140, 60, 0.22f, Wave::Sine, 0.7f}};
  static const std::vector<Tone> statusUp{{440, 1760, 0.3f, Wave::Triangle, 0.45f}};
  static const std::vector<Tone> win{{C5, C5, 0.12f, Wave::Square, 0.35f},
                                     {E5, E5, 0.12f, Wave::Square, 0.35f},
                                     {G5, G5, 0.12f, Wave::Square, 0.35f},
                                     {C6, C6, 0.35f, Wave::Square, 0.35f}};
  static const std::vector<Tone> lose{
      {G4, G4, 0.18f, Wave::Triangle, 0.5f}, {E4, E4, 0.18f, Wave::Triangle, 0.5f}, {C4, 110, 0.4f, Wave::Triangle, 0.5f}};
  static const std::vector<Tone> button{{900, 700, 0.035f, Wave::Sine, 0.4f}};
  static const std::vector<Tone> coins{{1568, 1568, 0.05f, Wave::Sine, 0.35f}, {2093, 2093, 0.09f, Wave::Sine, 0.35f}};
  switch (effect) {
    case SoundEffect::Pickup: return pickup;
    case SoundEffect::GoodGate: return goodGate;
    case SoundEffect::Hazard: return hazard;
    case SoundEffect::Damage: return damage;
    case SoundEffect::StatusUp: return statusUp;
    case SoundEffect::Win: return win;
    case SoundEffect::Lose: return lose;
    case SoundEffect::Button: return button;
    case SoundEffect::Coins: return coins;
  }
  return button;
}

std::vector<int16_t> Synthesize(const std::vector<Tone>& tones, int sampleRate) {
  std::vector<int16_t> samples;
  if (sampleRate <= 0) return samples;
  uint32_t noise = 12345;
  for (const Tone& tone : tones) {
    // At least one sample per tone, so the divisions by count below are never by zero. Half a
    // second at 44100 gives 22050.
    const int count = std::max(1, static_cast<int>(tone.seconds * static_cast<float>(sampleRate)));
    const float attack = kAttack * static_cast<float>(sampleRate);
    // The attack is a fixed time, 176.4 samples at 44100, but the release grows with the tone:
    // 7717.5 samples for a count of 22050.
    const float release = kRelease * static_cast<float>(count);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(count);
      // Halfway through a glide from 240 to 110 this is 175 Hz. k stays below 1, so endHz is
      // approached but not reached.
      const float hz = tone.startHz + (tone.endHz - tone.startHz) * k;
      const float fi = static_cast<float>(i);
      float envelope = std::min(1.0f, fi / attack);
      // The lower ramp wins, so a very short tone may never reach full level.
      envelope = std::min(envelope, static_cast<float>(count - i) / release);
      const float value = Shape(tone.wave, phase, noise) * envelope * std::clamp(tone.volume, 0.0f, 1.0f);
      // Clamping before scaling keeps the product within what int16_t can hold.
      samples.push_back(static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
      // The phase is summed step by step because the pitch changes; computing it as hz times
      // elapsed time would bend the glide.
      phase += hz / static_cast<float>(sampleRate);
      // Keeps only the fraction, as Shape requires, even if one step spans more than a cycle.
      phase -= std::floor(phase);
    }
  }
  return samples;
}

std::vector<int16_t> SynthesizeEffect(SoundEffect effect, int sampleRate) {
  return Synthesize(EffectTones(effect), sampleRate);
}

}  // namespace audio
