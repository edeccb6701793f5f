// FrameLoop on the desktop: the loop, the pause wait and the frame pacer's sleep.
#include "platform/render/frame_loop.h"

#include <chrono>
#include <thread>

#include "platform/core/time.h"
#include "platform/render/frame_pacer.h"

namespace render {

void RunFrameLoop(std::unique_ptr<FrameLoopHost> host) {
  using Clock = std::chrono::steady_clock;
  FramePacer pacer;
  pacer.Reset(Clock::now());
  while (host->HandleEvents()) {
    if (host->Paused()) {
      while (host->Paused()) {
        if (!host->WaitForEvents(100)) {
          host->Stopped();
          return;
        }
      }
      host->Resumed();
      pacer.Reset(Clock::now());
    }
    if (!host->Frame()) break;
    // Vsync paces the loop where the driver has swap control; the pacer keeps the game's
    // target frame rate where it has not (Xvfb) or where the display runs faster.
    const auto wait = pacer.WaitAfterFrame(Clock::now(), Time::TargetFrameRate());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
  }
  host->Stopped();
}

}  // namespace render
