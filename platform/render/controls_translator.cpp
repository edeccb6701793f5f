// ControlsTranslator: key and controller events to steering and actions.
#include "platform/render/controls_translator.h"

namespace render {

// Turns SDL events into steering state or a one-off action. Translate sorts events by kind; Key
// and ControllerButton handle steering first, on press and release alike, and then look for
// actions, which fire on a press. Keyboard and d-pad keep separate flags that are merged for each
// direction, while the stick value goes straight to the steering object.
ControlsTranslator::Action ControlsTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                 (event.key.keysym.mod & KMOD_SHIFT) != 0);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return ControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return Action::None;
      // The axis runs from -32768 to 32767, so full right gives exactly 1 and full left a hair
      // below -1.
      steering_.SetStick(static_cast<float>(event.caxis.value) / 32767.0f);
      return Action::Steering;
    default: return Action::None;
  }
}

void ControlsTranslator::Reset() {
  // The flags are cleared along with the steering object: a stale padLeft_ would make the next
  // release of the left key report left as still held.
  keyLeft_ = keyRight_ = padLeft_ = padRight_ = false;
  steering_.SetLeft(false);
  steering_.SetRight(false);
  steering_.SetStick(0);
  steering_.Cancel();
}

ControlsTranslator::Action ControlsTranslator::Key(SDL_Keycode key, bool down, bool repeat, bool shift) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      keyLeft_ = down;
      // Letting go of the key keeps left held while the d-pad still presses it.
      steering_.SetLeft(keyLeft_ || padLeft_);
      return Action::Steering;
    case SDLK_RIGHT:
    case SDLK_d:
      keyRight_ = down;
      steering_.SetRight(keyRight_ || padRight_);
      return Action::Steering;
    default: break;
  }
  // Has to stay below the steering cases, which need the releases dropped here.
  if (!down || repeat) return Action::None;  // one action per press
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return Action::Submit;
    case SDLK_TAB: return shift ? Action::FocusPrevious : Action::FocusNext;
    case SDLK_DOWN: return Action::FocusNext;
    case SDLK_UP: return Action::FocusPrevious;
    case SDLK_ESCAPE: return Action::Pause;
    default: return Action::None;
  }
}

ControlsTranslator::Action ControlsTranslator::ControllerButton(uint8_t button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      padLeft_ = down;
      steering_.SetLeft(keyLeft_ || padLeft_);
      return Action::Steering;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      padRight_ = down;
      steering_.SetRight(keyRight_ || padRight_);
      return Action::Steering;
    default: break;
  }
  // Steering buttons have already returned, so ignoring releases here cannot leave a direction
  // held.
  if (!down) return Action::None;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Action::Submit;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::FocusNext;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::FocusPrevious;
    case SDL_CONTROLLER_BUTTON_START: return Action::Pause;
    default: return Action::None;
  }
}

}  // namespace render
