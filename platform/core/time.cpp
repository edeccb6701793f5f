// Time: static reads of the running engine's clock.
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace {
// Returned by reference, so the setters write straight into the engine's clock. Without an engine
// they write to the shared idle clock, and later reads without an engine see those values.
Engine::Clock& C() {
  static Engine::Clock idle;  // values seen when no engine runs
  Engine* e = Engine::CurrentOrNull();
  return e ? e->clock() : idle;
}
}  // namespace

float Time::Delta() { return C().inPhysicsStep ? C().physicsStep : C().delta; }
// Inside a physics step the scale plays no part: this and Delta() both return physicsStep.
float Time::UnscaledDelta() { return C().inPhysicsStep ? C().physicsStep : C().unscaledDelta; }
float Time::PhysicsStep() { return C().physicsStep; }
void Time::SetPhysicsStep(float seconds) {
  // Zero, negative and NaN lengths are ignored and the previous step stays.
  if (seconds > 0) C().physicsStep = seconds;
}
double Time::SinceStart() { return C().sinceStart; }
double Time::UnscaledSinceStart() { return C().unscaledSinceStart; }
double Time::SinceSceneLoad() { return C().sinceSceneLoad; }
float Time::Scale() { return C().scale; }
// A negative scale such as -0.5 is stored as 0.
void Time::SetScale(float scale) { C().scale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }
uint64_t Time::FrameCount() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->frameCount() : 0;
}
bool Time::InPhysicsStep() { return C().inPhysicsStep; }
