// Primitive meshes generated in code: box, sphere, cylinder, capsule and plane, with the sizes
// that platform/graphics/mesh_renderer.h documents. Plain vertex data, uploaded by GpuMesh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/mesh_renderer.h"

namespace render {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Triangles, three indices each. Seen from outside, the vertices of a triangle turn so that
// cross(b - a, c - a) points along the outward normal (clockwise on screen in our left-handed
// world, which is what the renderer culls against).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

MeshData BuildPrimitive(PrimitiveMesh mesh);

constexpr int kPrimitiveMeshCount = 5;
inline int PrimitiveIndex(PrimitiveMesh mesh) { return static_cast<int>(mesh); }

}  // namespace render
