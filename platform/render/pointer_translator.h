// PointerTranslator: turns SDL mouse and touch events into one primary pointer in drawable
// pixels with y up (press, move, release). Touch positions arrive as 0..1 of the window and are
// scaled here; the mouse events SDL makes up from touches, and the touches it makes up from
// the mouse, are dropped so that one finger never counts twice. Only the left button and the
// first finger down drive the pointer.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/math/vec.h"

namespace render {

struct PointerChange {
  enum class Kind { Press, Move, Release };
  Kind kind = Kind::Move;
  Vec2 position;  // drawable pixels from the lower-left corner
};

class PointerTranslator {
 public:
  // The window's size in screen points and its drawable size in pixels (they differ on
  // high-DPI displays).
  void SetWindowSize(Vec2 windowPoints, Vec2 drawablePixels);

  // What the event does to the pointer; nothing for events that do not concern it.
  std::optional<PointerChange> Translate(const SDL_Event& event);
  // Releases a held pointer where it last was (focus lost, window hidden).
  std::optional<PointerChange> Cancel();

  bool held() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float x, float y) const;

  Vec2 window_{1, 1}, drawable_{1, 1};
  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  Vec2 last_;
};

}  // namespace render
