// GameControllers: the game controllers plugged in (opened as they arrive, closed as they go)
// and their rumble: the haptics service's light, warning and heavy pulses become three
// strengths and lengths of rumble on every open controller that has a motor, and a vibration
// of the same length of the device itself where it has one (a phone's browser).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/haptics/haptics.h"

namespace render {

struct Rumble {
  uint16_t low, high;  // motor strengths, 0..65535
  uint32_t ms;
};

// The rumble of each pulse.
Rumble RumbleFor(HapticPulse pulse);

class GameControllers {
 public:
  GameControllers() = default;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;
  ~GameControllers();

  // Attaches the rumble to the haptics service and starts the controller subsystem; false when
  // SDL has no controller support here (the game then plays with keys and pointer only, and the
  // device's own vibration still takes the pulses).
  bool Start();
  // Opens or closes controllers on SDL's device events; other events are ignored.
  void Handle(const SDL_Event& event);
  size_t count() const { return controllers_.size(); }
  // Reports the gyroscope of the first open controller that has one (or that there is none).
  void FeedGyroscope();

 private:
  void Pulse(HapticPulse pulse);

  bool started_ = false;
  bool attached_ = false;
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace render
