// MeshRenderer: draws one primitive mesh with a material at its object's transform. Plain data:
// the windowed renderer reads it, nothing else depends on it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

// Unit-sized primitives centred on the object: a 1x1x1 box, a sphere of diameter 1, a cylinder
// and a capsule of diameter 1 and height 2 along +Y, a 10x10 plane in XZ facing +Y.
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane };

struct Material {
  Color color = Color::White();
  std::string texture;  // "" untextured
  bool unlit = false;   // ignores the light (for glowing or flat objects)
};

class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;
};
