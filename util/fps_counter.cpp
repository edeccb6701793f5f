// FPSCounter: the counting routine.
#include "util/fps_counter.h"

#include <string>

#include "platform/core/time.h"
#include "util/text_format.h"

// Runs one counting routine per reading, each starting its successor just before it ends.
void FPSCounter::OnFirstFrame() { StartRoutine(Counting()); }

Routine FPSCounter::Counting() {
  int32_t count = 0;
  float t = 0;
  co_await NextFrame();
  while (true) {
    // A frame without a time step did not run the game (the pause screen draws such frames
    // when it changes): counting it would add frames to a second that never passed.
    const float step = Time::Delta();
    t += step;
    if (step > 0) ++count;
    if (t >= 1) break;
    co_await NextFrame();
  }
  if (counterText) counterText->text = Format0("{0}", std::to_string(count));
  StartRoutine(Counting());
}
