// Canvas: the root of a UI tree. Its reference resolution is scaled to the screen, keeping the
// aspect (letterboxed), so canvas units map to pixels by one factor.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{720, 1280};
  int sortOrder = 0;  // canvases with a higher order draw over and take input first

  // The screen in pixels; set by the window (or the headless runner: the reference size).
  static void SetScreenSize(Vec2 pixels);
  static Vec2 ScreenSize();
  // Canvas units per pixel and back, and the letterbox offset of the canvas on the screen.
  static float Scale();  // pixels per canvas unit
  static Vec2 Offset();  // pixel position of the canvas's lower-left corner
  static Vec2 ScreenToCanvas(Vec2 pixels);
  static Vec2 CanvasToScreen(Vec2 units);
};
