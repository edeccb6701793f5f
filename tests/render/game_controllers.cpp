// GameControllers with a virtual controller (no device, no display needed): it is opened when it
// arrives, the haptic pulses rumble it in three strengths, vibration off keeps it still, and its
// left stick and south button reach the game through the controls translator.
#include "platform/render/game_controllers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/controls_translator.h"

namespace render {
namespace {

// Follows signals both ways between the game and a controller that SDL simulates. Haptics calls
// travel through GameControllers to the virtual device, whose rumble callback notes the motor
// strengths in motors; stick and button changes become SDL events that Pump hands to
// GameControllers and then to the translator. Start has to come before Attach, since the
// controller is found through its arrival event. This first test needs no device and compares just
// the strength and length of the three pulses.
TEST(GameControllersTest, LightWarningAndHeavyRumbleStrongerAndLongerInTurn) {
  const Rumble light = RumbleFor(HapticPulse::Light);
  const Rumble warning = RumbleFor(HapticPulse::Warning);
  const Rumble heavy = RumbleFor(HapticPulse::Heavy);
  EXPECT_LT(light.low, warning.low);
  EXPECT_LT(warning.low, heavy.low);
  EXPECT_LT(light.ms, warning.ms);
  EXPECT_LT(warning.ms, heavy.ms);
  EXPECT_GT(light.ms, 0u);
}

using Motors = std::vector<std::pair<Uint16, Uint16>>;

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  // SDL stops a rumble by sending zero to both motors, so recording those calls would add entries
  // that no pulse asked for.
  if (low || high) static_cast<Motors*>(userdata)->emplace_back(low, high);  // a stop is not a pulse
  return 0;
}

class VirtualControllerTest : public ::testing::Test {
 protected:
  VirtualControllerTest() {
    // Haptics keeps its switch and its record outside the fixture, so both are reset before and
    // after each test.
    Haptics::SetOn(true);
    Haptics::ClearRecorded();
  }
  ~VirtualControllerTest() override {
    // Negative means nothing is attached, either because attaching failed or because the test has
    // already detached the device.
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    Haptics::SetOn(true);
    Haptics::ClearRecorded();
  }

  // Attaches the virtual controller and lets the game see it arrive.
  void Attach(GameControllers& controllers) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With as many axes and buttons as SDL's controller enums have, those constants can be used
    // directly as indices on the virtual joystick.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = &motors;
    desc.Rumble = RecordRumble;
    device = SDL_JoystickAttachVirtualEx(&desc);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump(controllers);
  }

  // Hands SDL's pending events to the game, as the window's loop does.
  std::vector<ControlsTranslator::Action> Pump(GameControllers& controllers, ControlsTranslator* controls = nullptr) {
    std::vector<ControlsTranslator::Action> actions;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // The controllers see each event first, so a pad that has just arrived is handled before the
      // translator gets the event.
      controllers.Handle(event);
      if (controls) actions.push_back(controls->Translate(event));
    }
    return actions;
  }

  // The device holds a pointer to this. Members outlive the destructor's body, so the device is
  // detached before the list goes away.
  Motors motors;
  int device = -1;
};

TEST_F(VirtualControllerTest, PulsesRumbleTheAttachedControllerUntilVibrationIsOff) {
  GameControllers controllers;
  ASSERT_TRUE(controllers.Start());
  Attach(controllers);
  ASSERT_EQ(controllers.count(), 1u);

  Haptics::Light();
  Haptics::Warning();
  Haptics::Heavy();
  const Motors expected{{RumbleFor(HapticPulse::Light).low, RumbleFor(HapticPulse::Light).high},
                        {RumbleFor(HapticPulse::Warning).low, RumbleFor(HapticPulse::Warning).high},
                        {RumbleFor(HapticPulse::Heavy).low, RumbleFor(HapticPulse::Heavy).high}};
  // Compared without pumping events in between: each pulse has to reach the motors within its own
  // call, in order and once.
  EXPECT_EQ(motors, expected);

  motors.clear();
  Haptics::SetOn(false);
  Haptics::Heavy();
  EXPECT_TRUE(motors.empty());

  SDL_JoystickDetachVirtual(device);
  // Keeps the destructor from detaching the same index again.
  device = -1;
  Pump(controllers);
  EXPECT_EQ(controllers.count(), 0u);
}

TEST_F(VirtualControllerTest, StickSteersAndTheSouthButtonSubmits) {
  GameControllers controllers;
  ASSERT_TRUE(controllers.Start());
  Attach(controllers);
  KeySteering steering;
  ControlsTranslator controls(steering);
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  // SDL finds a joystick by instance id only while it is open, so this also shows that the
  // controllers opened it.
  ASSERT_NE(stick, nullptr);

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // The virtual axis turns into an event only when SDL is pumped, so the direction changes here
  // and not at the call above.
  Pump(controllers, &controls);
  EXPECT_NEAR(steering.Direction(), 1, 1e-3f);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump(controllers, &controls);
  EXPECT_EQ(steering.Direction(), 0);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  const auto actions = Pump(controllers, &controls);
  // Searched rather than compared whole, because every polled event adds an entry, even one that
  // means None.
  EXPECT_NE(std::find(actions.begin(), actions.end(), ControlsTranslator::Action::Submit), actions.end());
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  Pump(controllers, &controls);
}

}  // namespace
}  // namespace render
