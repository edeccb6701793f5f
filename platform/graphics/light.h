// Light settings of a scene: one directional light plus ambient, and the sky colour.
#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

class DirectionalLight : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1.0f;
  Color ambient{0.45f, 0.47f, 0.55f, 1};
  Color sky{0.55f, 0.78f, 0.95f, 1};  // clear colour behind the scene
  // The light shines along the object's forward direction.
};
