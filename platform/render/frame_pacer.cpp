// FramePacer: a running deadline one period per frame.
#include "platform/render/frame_pacer.h"

namespace render {

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now, int fps) {
  const int rate = fps > 0 ? fps : 60;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  deadline_ += period;
  if (deadline_ > now) return deadline_ - now;
  if (now - deadline_ > period) deadline_ = now;  // far behind: count afresh from here
  return Clock::duration::zero();
}

}  // namespace render
