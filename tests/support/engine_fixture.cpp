// Test fixture: engine with a fixed clock.
#include "tests/support/engine_fixture.h"

#include <stdlib.h>

#include <cmath>

#include "platform/net/http_head.h"

EngineFixture::EngineFixture() {
  Log::Quiet();
  Log::Clear();
  // Also when a suite runs outside the test runner: no request of a test leaves the machine
  // (the programs a test starts inherit it too).
  ::setenv("CASHLANE_LOOPBACK_ONLY", "1", 1);
  engine = std::make_unique<Engine>();
}

EngineFixture::~EngineFixture() {
  engine.reset();
  // A test that aimed a request off the machine fails here, whatever it checked itself.
  for (const LogLine& line : Log::Lines()) {
    if (line.text.rfind(HttpSystem::kLoopbackOnlyRefusal, 0) == 0) {
      ADD_FAILURE() << "the test aimed a request off the machine: " << line.text;
    }
  }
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
