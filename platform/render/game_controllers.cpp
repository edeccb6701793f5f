// GameControllers: device arrival and removal, and rumble.
#include "platform/render/game_controllers.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/render/device_senses.h"

namespace render {

// Turns haptic pulses into rumble on the open controllers and vibration of the device. Start hooks
// Pulse into the haptics service and then starts SDL's controller subsystem; until that succeeds
// Handle ignores events, so controllers_ stays empty and a pulse reaches only VibrateDevice.
Rumble RumbleFor(HapticPulse pulse) {
  switch (pulse) {
    case HapticPulse::Light: return {12000, 20000, 40};
    case HapticPulse::Warning: return {30000, 40000, 150};
    case HapticPulse::Heavy: return {60000, 60000, 320};
  }
  return {0, 0, 0};
}

GameControllers::~GameControllers() {
  // The callback holds `this`, so it is withdrawn first, and even when the subsystem never
  // started.
  if (attached_) Haptics::SetRumbleOutput(nullptr);
  if (!started_) return;
  // Controllers must be closed while their subsystem still runs.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::Start() {
  if (started_) return true;
  // Kept apart from started_ so that another Start after a failure does not attach twice.
  if (!attached_) {
    Haptics::SetRumbleOutput([this](HapticPulse pulse) { Pulse(pulse); });
    attached_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("controllers: none (") + SDL_GetError() + ")");
    return false;
  }
  started_ = true;
  // Controllers already plugged in arrive as device-added events too.
  return true;
}

void GameControllers::Handle(const SDL_Event& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
      controllers_.push_back(c);
      Log::Info(std::string("controllers: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "controller") +
                " attached");
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // On removal `which` is an instance id, whereas on arrival it is a device index.
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
    auto it = std::find(controllers_.begin(), controllers_.end(), gone);
    if (it != controllers_.end()) {
      SDL_GameControllerClose(*it);
      controllers_.erase(it);
    }
  }
}

void GameControllers::Pulse(HapticPulse pulse) {
  const Rumble r = RumbleFor(pulse);
  for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, r.low, r.high, r.ms);
  VibrateDevice(static_cast<int>(r.ms));
}

}  // namespace render
