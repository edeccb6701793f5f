// BlobShadow: a soft round shadow on the road under its object (the runner, enemies, pickups).
// It lies on the shadow plane of the level's WorldLook and fades as the object rises above it.
// Plain data: the windowed renderer reads it.
#pragma once

#include "platform/core/component.h"

class BlobShadow : public Component {
 public:
  float radius = 0.5f;    // world units, at the object's own height on the plane
  float strength = 1.0f;  // times the level's shadow strength
};
