// ControlsTranslator: keyboard and controller events as SDL delivers them (no display needed).
#include "platform/render/controls_translator.h"

#include <gtest/gtest.h>

namespace render {
namespace {

using Action = ControlsTranslator::Action;

// Feeds hand-made SDL events to a ControlsTranslator and checks its two outputs: the direction it
// keeps up to date in the KeySteering it was given, and the one-off action that Translate returns.
// The helpers zero the event and fill in just the fields a test needs, so neither a window nor a
// device takes part. Held keys and buttons are remembered between events, which makes the order of
// the rows matter.
SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event PadButton(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

SDL_Event Stick(uint8_t axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

TEST(ControlsTranslatorTest, SteeringKeysPadAndStickSetTheDirection) {
  KeySteering steering;
  ControlsTranslator controls(steering);
  struct Step {
    SDL_Event event;
    float direction;
  };
  // Each row builds on the state left by those before it. Right and D steer one way, A the other,
  // and a release takes back only its own key or button, so the direction follows whatever is
  // still held.
  const Step steps[] = {
      {KeyEvent(SDLK_RIGHT, true), 1},
      {KeyEvent(SDLK_a, true), 0},  // both: they cancel out
      {KeyEvent(SDLK_RIGHT, false), -1},
      {KeyEvent(SDLK_a, false), 0},
      {KeyEvent(SDLK_d, true), 1},
      {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), 1},
      {KeyEvent(SDLK_d, false), 1},  // the d-pad still holds right
      {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), 0},
      {Stick(SDL_CONTROLLER_AXIS_LEFTX, -32767), -1},
      {Stick(SDL_CONTROLLER_AXIS_LEFTY, 32767), -1},  // up and down do not steer
      {Stick(SDL_CONTROLLER_AXIS_LEFTX, 3000), 0},   // inside the dead zone
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    controls.Translate(s.event);
    EXPECT_NEAR(steering.Direction(), s.direction, 1e-4f);
  }
  controls.Translate(KeyEvent(SDLK_LEFT, true));
  // The left key was never released, so the zero below shows that Reset forgets held keys.
  controls.Reset();
  EXPECT_EQ(steering.Direction(), 0);
}

TEST(ControlsTranslatorTest, OneOffActionsOncePerPress) {
  KeySteering steering;
  ControlsTranslator controls(steering);
  struct Case {
    SDL_Event event;
    Action action;
  };
  // One translator serves all rows. Shift is read from the event's own modifier field, so Tab
  // needs no separate Shift press to go backwards.
  const Case cases[] = {
      {KeyEvent(SDLK_RETURN, true), Action::Submit},
      {KeyEvent(SDLK_RETURN, true, true), Action::None},  // held: no repeats
      {KeyEvent(SDLK_RETURN, false), Action::None},
      {KeyEvent(SDLK_KP_ENTER, true), Action::Submit},
      {KeyEvent(SDLK_TAB, true), Action::FocusNext},
      {KeyEvent(SDLK_TAB, true, false, KMOD_LSHIFT), Action::FocusPrevious},
      {KeyEvent(SDLK_ESCAPE, true), Action::Pause},
      {PadButton(SDL_CONTROLLER_BUTTON_A, true), Action::Submit},
      {PadButton(SDL_CONTROLLER_BUTTON_START, true), Action::Pause},
      {PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), Action::FocusNext},
      {KeyEvent(SDLK_q, true), Action::None},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    // Keys without a one-off action and releases must give None, not repeat the previous action.
    EXPECT_EQ(controls.Translate(c.event), c.action);
  }
}

}  // namespace
}  // namespace render
