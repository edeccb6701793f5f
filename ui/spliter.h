// Spliter: a separator in the scene's hierarchy. Its children are moved out from under it every
// frame, so they become roots of the scene; its look settings only describe it in tools.
#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Spliter : public Component {
 public:
  Color textColor = Color::White();
  Color backgroundColor = Color::Black();
  TextAnchor textAlignment = TextAnchor::MiddleCenter;
  bool extend = false;

  Color TextColor() const { return textColor; }
  Color BackgroundColor() const { return backgroundColor; }
  TextAnchor TextAlignment() const { return textAlignment; }
  bool Extend() const { return extend; }

  void OnFrame() override;
  const char* KindName() const override { return "Spliter"; }
};
