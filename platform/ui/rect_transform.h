// RectTransform: placement of a UI element inside its parent's rectangle, in canvas units
// (the canvas has a reference resolution of 720 x 1280, portrait; y grows upwards).
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};       // 0..1 of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};           // 0..1 of this rectangle
  Vec2 anchoredPosition{0, 0};      // pivot offset from the anchor point(s)
  Vec2 sizeDelta{100, 100};         // size beyond the anchors' span

  // Stretches to fill the parent.
  void Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // The rectangle in canvas units, worked out through the parents' RectTransforms (a parent
  // without one counts as the whole canvas). Scale of the object's transform applies about the
  // pivot.
  Rect WorldRect() const;
};
