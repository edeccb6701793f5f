// KeySteering: the steering keys (arrows, A and D) and a game controller's left stick as a
// finger. While a key is held or the stick is pushed, the pointer is down and slides sideways at
// a fixed rate (kCanvasUnitsPerSecond, scaled to the window like the canvas), so the game sees
// the same press, drags and release as from a finger; the first drag starts the run. The press
// lands in the middle of the screen, and only where no button is (steering never clicks one).
// The window feeds the key and stick state and calls Frame before each engine frame; tests and
// the headless runner make the same calls.
#pragma once

#include "platform/math/vec.h"

class KeySteering {
 public:
  static constexpr float kCanvasUnitsPerSecond = 600;
  static constexpr float kStickDeadZone = 0.25f;

  void SetLeft(bool held) { left_ = held; }
  void SetRight(bool held) { right_ = held; }
  // The stick's x from -1 (left) to 1 (right); inside the dead zone it counts as centred.
  void SetStick(float x);
  // Another source (the mouse, a finger) holds the pointer: keys wait until it lets go.
  void SetPointerBusy(bool busy) { busy_ = busy; }

  // Turns the state into pointer calls for the coming frame; `seconds` is the frame's step.
  void Frame(float seconds);
  // Lets go at once (the window lost focus).
  void Cancel();

  bool steering() const { return held_; }
  // -1..1: where the keys and the stick push now.
  float Direction() const;

 private:
  bool left_ = false, right_ = false, busy_ = false;
  float stick_ = 0;
  bool held_ = false;
  Vec2 finger_;
};
