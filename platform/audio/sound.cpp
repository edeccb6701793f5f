// Sound: mute flags, the record and the hand-over to the attached output.
#include "platform/audio/sound.h"

namespace {

// Decides whether an effect is heard, using one state shared by the whole program. Play drops the
// effect unless the setting is on and focus is not muted, then records it and passes it to the
// output, if one is attached. Changing either flag ends in CutIfSilent, which stops sounding
// effects when the result is silence.
struct SoundState {
  bool enabled = true;
  bool focusMuted = false;
  SoundOutput* output = nullptr;
  std::vector<SoundEffect> recorded;
};

SoundState& State() {
  static SoundState state;
  return state;
}

// Must run after the flag is stored, since Audible reads the new state.
void CutIfSilent() {
  SoundState& s = State();
  if (s.output && !Sound::Audible()) s.output->StopAll();
}

}  // namespace

void Sound::Play(SoundEffect effect) {
  SoundState& s = State();
  if (!Audible()) return;
  // Drops the oldest entry first, so the record never grows past kRecordLimit.
  if (s.recorded.size() >= kRecordLimit) s.recorded.erase(s.recorded.begin());
  s.recorded.push_back(effect);
  if (s.output) s.output->Play(effect);
}

void Sound::SetEnabled(bool enabled) {
  State().enabled = enabled;
  CutIfSilent();
}
bool Sound::Enabled() { return State().enabled; }

void Sound::SetFocusMuted(bool muted) {
  State().focusMuted = muted;
  CutIfSilent();
}
bool Sound::FocusMuted() { return State().focusMuted; }

bool Sound::Audible() { return State().enabled && !State().focusMuted; }

void Sound::SetOutput(SoundOutput* output) { State().output = output; }
const std::vector<SoundEffect>& Sound::Recorded() { return State().recorded; }
void Sound::ClearRecorded() { State().recorded.clear(); }

const char* SoundEffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Pickup: return "Pickup";
    case SoundEffect::GoodGate: return "GoodGate";
    case SoundEffect::Hazard: return "Hazard";
    case SoundEffect::Damage: return "Damage";
    case SoundEffect::StatusUp: return "StatusUp";
    case SoundEffect::Win: return "Win";
    case SoundEffect::Lose: return "Lose";
    case SoundEffect::Button: return "Button";
    case SoundEffect::Coins: return "Coins";
  }
  return "?";
}
