// Sound: the game's short sound effects. Game code calls Play at the moment something happens;
// the facade drops the call while the sound setting is off or the window is away (minimised,
// unfocused), records what it lets through (the newest kRecordLimit, for tests) and hands it to
// the sound output the program attached (SDL2_mixer in the windowed game). Without an output
// (headless runs, no audio device) every effect is silent.
#pragma once

#include <cstddef>
#include <vector>

enum class SoundEffect { Pickup, GoodGate, Hazard, Damage, StatusUp, Win, Lose, Button, Coins };
// How many effects there are: Coins stays the last one.
inline constexpr size_t kSoundEffectCount = static_cast<size_t>(SoundEffect::Coins) + 1;

// Where sound goes: implemented by the audio device code, never by game code.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(SoundEffect effect) = 0;
  // Cuts every effect that is still sounding (the sound was switched off or muted).
  virtual void StopAll() = 0;
};

class Sound {
 public:
  static void Play(SoundEffect effect);

  // The player's sound setting; switching it off also cuts what is sounding now.
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Muted while the window is minimised or not focused; independent of the setting.
  static void SetFocusMuted(bool muted);
  static bool FocusMuted();
  // True when a Play now would reach the output.
  static bool Audible();

  // The output, owned by the caller; nullptr detaches it. It must outlive its attachment.
  static void SetOutput(SoundOutput* output);

  static constexpr size_t kRecordLimit = 1000;
  static const std::vector<SoundEffect>& Recorded();
  static void ClearRecorded();
};

// The effect's name for log lines and tests ("Pickup", ...).
const char* SoundEffectName(SoundEffect effect);
