// Gate and Obstacle: markers on the course's gates and obstacles (what a contact does is the
// runner's business, by the collider's tag).
#pragma once

#include "platform/core/component.h"

class Gate : public Component {
 public:
  const char* KindName() const override { return "Gate"; }
};
