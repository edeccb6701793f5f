// Haptics: the haptic feedback service. Light, warning and heavy pulses, and a process-wide on
// flag: while it is off every pulse returns at once without effect. Delivered pulses are recorded
// (the newest kRecordLimit) for tests, and passed to a rumble output when the program attaches
// one (a game controller).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

enum class HapticPulse { Light, Warning, Heavy };

class Haptics {
 public:
  static void Light() { Pulse(HapticPulse::Light); }
  static void Warning() { Pulse(HapticPulse::Warning); }
  static void Heavy() { Pulse(HapticPulse::Heavy); }
  static void Pulse(HapticPulse pulse);

  static bool IsOn();
  static void SetOn(bool on);

  // Where delivered pulses go besides the record; empty: nowhere.
  static void SetRumbleOutput(std::function<void(HapticPulse)> output);

  static constexpr size_t kRecordLimit = 1000;
  static const std::vector<HapticPulse>& Recorded();
  static void ClearRecorded();
};
