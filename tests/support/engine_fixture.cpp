// Test fixture: engine with a fixed clock.
#include "tests/support/engine_fixture.h"

#include <cmath>

// Builds a fresh engine on an emptied, quiet log and steps it by hand; teardown destroys the
// engine before clearing the log.
EngineFixture::EngineFixture() {
  Log::Quiet();
  Log::Clear();
  engine = std::make_unique<Engine>();
}

EngineFixture::~EngineFixture() {
  engine.reset();
  Log::Clear();
}

void EngineFixture::Step(int count) {
  for (int i = 0; i < count; ++i) engine->Frame(kFrame);
}

void EngineFixture::StepSeconds(double seconds) {
  // The 1e-9 keeps rounding error from adding a frame: 0.1 s is 6 frames.
  const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-9));
  Step(frames);
}
