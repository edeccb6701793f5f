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
    t += Time::Delta();
    ++count;
    // Tested after counting, so steps of 0.25 show 4.
    if (t >= 1) break;
    co_await NextFrame();
  }
  if (counterText) counterText->text = Format0("{0}", std::to_string(count));
  StartRoutine(Counting());
}
