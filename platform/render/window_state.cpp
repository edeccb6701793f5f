// WindowState: focus, minimise and visibility events folded into one pause flag.
#include "platform/render/window_state.h"

namespace render {

// Keeps three flags and reports only changes of the pause they add up to. The pause is compared
// before and after the event, so losing focus while minimised returns None, and Resumed comes only
// when the last reason to pause is gone.
WindowState::Change WindowState::Handle(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return Change::None;
  const bool wasPaused = paused();
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    default: break;
  }
  if (paused() == wasPaused) return Change::None;
  return paused() ? Change::Paused : Change::Resumed;
}

}  // namespace render
