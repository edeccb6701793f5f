// ControlsTranslator: what the keyboard and game controller events mean to the game. Steering
// keys (left and right arrows, A and D, the controller's d-pad) and the left stick go to
// KeySteering; Enter, the keypad's Enter, Space and the controller's south button press the
// focused button; Tab (Shift+Tab back), the up and down arrows and the d-pad's up and down move
// the focus; Escape and the controller's start button ask for the pause screen.
#pragma once

#include <SDL.h>

#include "platform/input/key_steering.h"

namespace render {

class ControlsTranslator {
 public:
  enum class Action { None, Steering, Submit, FocusNext, FocusPrevious, Pause };

  explicit ControlsTranslator(KeySteering& steering) : steering_(steering) {}

  // Updates the steering state or names the one-off action of the event.
  Action Translate(const SDL_Event& event);
  // Forgets held keys and stick (the window lost focus: their release may never arrive).
  void Reset();

 private:
  Action Key(SDL_Keycode key, bool down, bool repeat, bool shift);
  Action ControllerButton(uint8_t button, bool down);

  KeySteering& steering_;
  bool keyLeft_ = false, keyRight_ = false, padLeft_ = false, padRight_ = false;
};

}  // namespace render
