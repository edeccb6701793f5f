// CanvasGroupUI: the fading panel that the game's full-screen panels derive from. Show and Hide
// are virtual so that each panel adds its own steps.
#pragma once

#include "platform/core/component.h"

class CanvasGroupUI : public Component {
 public:
  virtual void Show() {}
  virtual void Hide() {}
};
