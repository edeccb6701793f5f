// Pointer: the primary pointer (mouse or finger). The window, the headless bot and the tests
// drive it with the same three calls; the movements are queued and delivered to the UI in the
// input phase of the next frame, so the held state and the position read by game code change
// there too, in the order the calls were made.
#pragma once

#include <string>

#include "platform/math/vec.h"

class Pointer {
 public:
  // Positions are screen pixels from the lower-left corner (x right, y up).
  static void Press(Vec2 pixels);
  static void MoveTo(Vec2 pixels);
  static void Release();
  // Keyboard and game controller: click the focused button, move the focus to the next or the
  // previous button. Queued with the pointer calls.
  static void Submit();
  static void FocusNext();
  static void FocusPrevious();
  // Typing into the focused text field (see UiEventSystem): text as UTF-8, and backspace.
  static void TypeText(const std::string& utf8);
  static void Backspace();

  // As of this frame's input phase.
  static bool IsHeld();
  static Vec2 Position();
};
