// PanelGroup: a shared alpha for a UI subtree, and whether the subtree takes input.
#pragma once

#include "platform/core/component.h"

class PanelGroup : public Component {
 public:
  float alpha = 1.0f;          // multiplies the alpha of everything below
  bool interactable = true;    // buttons below can be pressed
  bool blocksRaycasts = true;  // elements below take pointer presses
};
