// Obstacle: a marker on the course's obstacles (the runner reacts to the collider's tag).
#pragma once

#include "platform/core/component.h"

class Obstacle : public Component {
 public:
  const char* KindName() const override { return "Obstacle"; }
};
