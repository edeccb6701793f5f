// TextLabel: a line or block of text in the UI.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
 public:
  std::string text;
  float fontSize = 36;                // canvas units
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  bool bold = false;
  bool raycastTarget = false;
  // An outline all round the glyphs, drawn behind them: readable on any ground. None while
  // outlineWidth (canvas units) is 0.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0.8f};
};
