// The haptic feedback service.
#include "platform/haptics/haptics.h"

namespace {

struct HapticsState {
  bool on = true;
  std::vector<HapticPulse> recorded;
  std::function<void(HapticPulse)> output;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

void Haptics::Pulse(HapticPulse pulse) {
  HapticsState& s = State();
  if (!s.on) return;
  // Drops the oldest entry before appending, so the record stays within kRecordLimit: with 1000
  // pulses held, the next one removes the first.
  if (s.recorded.size() >= kRecordLimit) s.recorded.erase(s.recorded.begin());
  s.recorded.push_back(pulse);
  // Calling an empty std::function throws, so the output is tested first. The pulse is already in
  // the record by then.
  if (s.output) s.output(pulse);
}

bool Haptics::IsOn() { return State().on; }
void Haptics::SetOn(bool on) { State().on = on; }
void Haptics::SetRumbleOutput(std::function<void(HapticPulse)> output) { State().output = std::move(output); }
const std::vector<HapticPulse>& Haptics::Recorded() { return State().recorded; }
void Haptics::ClearRecorded() { State().recorded.clear(); }
