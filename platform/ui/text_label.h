// TextLabel: a line or block of text in the UI.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
 public:
  std::string text;
  float fontSize = 36;                // canvas units
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  // A line that does not wrap and is wider than its rectangle is drawn at the smaller size that
  // fits (a count that grows keeps inside its box).
  bool shrinkToFit = false;
  bool bold = false;
  bool raycastTarget = false;
  // An outline all round the glyphs, drawn behind them: readable on any ground. None while
  // outlineWidth (canvas units) is 0.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0.8f};
  // A plate behind the text: a rounded panel round its lines with platePadding (canvas units) to
  // spare on each side, drawn only while there is text. None while plateColor's alpha is 0.
  Color plateColor{0, 0, 0, 0};
  Vec2 platePadding{24, 4};
};
