// What a UI element receives from the pointer. A component takes an event by implementing the
// matching handler; the dispatch finds the handler on the topmost element under the pointer or,
// failing that, on its nearest ancestor that has one.
#pragma once

#include "platform/math/vec.h"

// Positions are screen pixels from the lower-left corner (x right, y up).
struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // drag: movement since the previous drag (or the press), in pixels
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Receives the release of a press that went down on it, wherever the pointer is released.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Receives the movements of a press that went down on it, at most one per frame and only when
// the pointer moved.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};
