// Image: a coloured, optionally textured, optionally partly filled UI rectangle.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  std::string sprite;                 // sprite name ("" a plain rectangle)
  Color color = Color::White();
  float fillAmount = 1.0f;            // 0..1 of the image that is drawn
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;                 // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom ... clockwise
  bool raycastTarget = true;          // takes pointer presses
  bool preserveAspect = false;

  void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
};
