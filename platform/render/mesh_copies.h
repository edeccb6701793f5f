// MeshCopies: a small mesh's instances drawn as one plain draw of copies placed in world space
// on the CPU. Software rasterisers (the one a browser falls back to without a usable GPU) pay
// for every instance of an instanced draw as for a draw of its own, so a batch of hundreds of
// boxes costs more as instances than as copies; a large mesh stays instanced (GpuMesh).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gpu_mesh.h"
#include "platform/render/primitive_meshes.h"

namespace render {

// A mesh vertex placed by its instance: position and normal in world space (the normal not
// renormalised, as the scene shader's normal matrix leaves it), and the instance's colour.
struct CopyVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// The browser's default: its fallback rasteriser is the one that pays per instance.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kSmallMeshCopiesByDefault = true;
#else
inline constexpr bool kSmallMeshCopiesByDefault = false;
#endif

// Meshes up to this many vertices are drawn as copies where the target asks for it.
inline constexpr size_t kMaxCopiedMeshVertices = 64;

// Appends `count` copies of `mesh`, one per instance, to `out` (the mesh's vertex order per copy).
void AppendMeshCopies(const MeshData& mesh, const MeshInstance* instances, size_t count, std::vector<CopyVertex>& out);
// The triangle indices of `copies` copies of `mesh`, each copy's after the one before.
void CopyIndices(const MeshData& mesh, size_t copies, std::vector<uint32_t>& out);

class MeshCopies {
 public:
  MeshCopies() = default;
  ~MeshCopies();
  MeshCopies(const MeshCopies&) = delete;
  MeshCopies& operator=(const MeshCopies&) = delete;

  void Upload(const MeshData& mesh);
  // Draws the instances with the scene shader bound: its instance attributes read as the
  // identity (the copies are already in world space) and the colour comes with each vertex.
  void Draw(const std::vector<MeshInstance>& instances);

 private:
  MeshData mesh_;
  std::vector<CopyVertex> vertices_;
  std::vector<uint32_t> indices_;
  size_t indexedCopies_ = 0;  // copies the index buffer holds
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace render
