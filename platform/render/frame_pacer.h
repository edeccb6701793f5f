// FramePacer: the sleep that holds the game's target frame rate where vsync does not (Xvfb has
// no swap control) or where the display runs faster. Frames are paced against a running
// deadline, so short sleeps do not drift; after a long frame the deadline starts afresh instead
// of rushing the next frames to catch up.
#pragma once

#include <chrono>

namespace render {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts pacing from `now` (at start-up and after a pause).
  void Reset(Clock::time_point now) { deadline_ = now; }
  // After a frame that ended at `now`: how long to wait before the next one, at `fps` frames
  // per second (zero or less: the default of 60).
  Clock::duration WaitAfterFrame(Clock::time_point now, int fps);

 private:
  Clock::time_point deadline_{};
};

}  // namespace render
