// Rays: a fan of light rays behind something worth having, turning 2 degrees about its own
// forward axis every physics step.
#pragma once

#include "platform/core/component.h"

class Rays : public Component {
 public:
  void OnPhysicsStep() override;
  const char* KindName() const override { return "Rays"; }
};
