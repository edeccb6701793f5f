// Gyroscope: the last reading.
#include "platform/input/gyroscope.h"

namespace {
struct State {
  bool enabled = false;
  bool available = false;
  Vec3 rate{};
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

void Gyroscope::SetEnabled(bool enabled) { Current().enabled = enabled; }
bool Gyroscope::Enabled() { return Current().enabled; }
bool Gyroscope::Available() { return Current().available; }

Vec3 Gyroscope::RotationRateUnbiased() {
  const State& s = Current();
  // Both flags must hold. A rate reported while disabled stays stored and shows as soon as the
  // gyroscope is enabled.
  return s.enabled && s.available ? s.rate : Vec3{};
}

void Gyroscope::Report(Vec3 radiansPerSecond) {
  Current().available = true;
  Current().rate = radiansPerSecond;
}

void Gyroscope::ReportNone() {
  // Clears the rate along with the flag, so no old reading stays behind.
  Current().available = false;
  Current().rate = {};
}
