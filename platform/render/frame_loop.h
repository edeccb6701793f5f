// FrameLoop: drives a windowed game's frames, the same game on either target. On the desktop it
// is a loop that holds the target frame rate (vsync, or the pacer's sleep where there is no swap
// control) and, while the game is paused or idle, waits for events instead of running frames; it returns
// when the game stops. In the browser the frames run on the page's animation frames
// (requestAnimationFrame); the call hands the host over and does not return, so the host owns
// everything its frames use. A paused page does nothing in its animation frames but take events.
#pragma once

#include <memory>

namespace render {

class FrameLoopHost {
 public:
  virtual ~FrameLoopHost() = default;
  // Handles the pending window and input events; false once the game should stop.
  virtual bool HandleEvents() = 0;
  // True while the game is paused (window unfocused or hidden) or has nothing to draw (the pause
  // screen standing, drawn, with no input since): no frames run.
  virtual bool Paused() const = 0;
  // Desktop, while paused: waits up to `ms` for events and handles them; false once the game
  // should stop.
  virtual bool WaitForEvents(int ms) = 0;
  // Called when frames run again after a pause.
  virtual void Resumed() {}
  // One frame of the game, drawn and presented; false once the game should stop.
  virtual bool Frame() = 0;
  // The loop has ended (in the browser the page stays, showing the last frame).
  virtual void Stopped() {}
};

// Runs the host's frames until it stops; returns then on the desktop, never in the browser.
void RunFrameLoop(std::unique_ptr<FrameLoopHost> host);

}  // namespace render
