// GpuMesh: one primitive mesh in GL buffers, drawn instanced: each instance brings its model
// matrix, its normal matrix and its colour, so one draw call covers every copy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/primitive_meshes.h"

namespace render {

// Per-instance data, as the scene shader reads it.
struct MeshInstance {
  float model[16];   // column major
  float normal[9];   // inverse transpose of the model's upper 3x3, column major
  float color[4];
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads the mesh; its instance attributes read from `instanceBuffer`.
  void Upload(const MeshData& data, unsigned instanceBuffer);
  // Draws `count` instances that the caller has put into the instance buffer.
  void DrawInstanced(size_t count) const;

 private:
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int indexCount_ = 0;
};

}  // namespace render
