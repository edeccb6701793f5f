// WindowState: whether the game runs, from the window's events. The game pauses while the
// window is minimised, hidden or without input focus, and runs again when all three are back.
#pragma once

#include <SDL.h>

namespace render {

class WindowState {
 public:
  enum class Change { None, Paused, Resumed };

  // What a window event does to the pause; other events change nothing.
  Change Handle(const SDL_Event& event);
  bool paused() const { return !focused_ || minimised_ || hidden_; }

 private:
  // Starts running: a window manager that never sends focus events (Xvfb has none) must not
  // leave the game paused.
  bool focused_ = true, minimised_ = false, hidden_ = false;
};

}  // namespace render
