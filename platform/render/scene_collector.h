// SceneCollector: reads the drawable state of the running engine each frame: the main camera's
// view, the light, and every active mesh renderer grouped into batches of one mesh and one
// material kind (texture, lit or unlit, opaque or see-through). The colour travels with each
// instance, so copies that differ only in colour share a batch: one draw call per batch.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/mesh_renderer.h"
#include "platform/math/vec.h"
#include "platform/render/gpu_mesh.h"

class Engine;
class SceneObject;

namespace render {

struct DrawBatch {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  std::string texture;       // "" untextured
  bool unlit = false;
  bool transparent = false;  // some alpha below 1: drawn after the opaque batches, blended
  std::vector<MeshInstance> instances;
};

struct SceneView {
  bool hasCamera = false;
  float viewProjection[16] = {};  // column major, world to clip space
  float cameraPosition[3] = {};
  Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};  // the camera's axes in the world
  bool orthographic = false;
  float tanHalfFov = 0.577f;       // perspective: tan of half the vertical field of view
  float orthographicHalfHeight = 5;
  float lightDirection[3] = {0, -1, 0};  // the way the light travels, unit length
  float lightColor[3] = {1, 1, 1};       // colour times intensity
  float ambient[3] = {0.4f, 0.4f, 0.45f};
  float sky[3] = {0.55f, 0.78f, 0.95f};
};

class SceneCollector {
 public:
  // Reads the engine's scenes; the screen aspect (width / height) shapes the projection.
  void Collect(const Engine& engine, float aspect);

  const SceneView& view() const { return view_; }
  // Batches in draw order: opaque ones first. Batches left empty this frame are skipped by
  // the renderer (they keep their storage for the next frame).
  const std::vector<DrawBatch>& batches() const { return batches_; }
  size_t instanceCount() const { return instanceCount_; }

 private:
  void Walk(const SceneObject& object, const float* parentMatrix);
  DrawBatch& BatchFor(const MeshRenderer& renderer);

  SceneView view_;
  std::vector<DrawBatch> batches_;
  size_t instanceCount_ = 0;
};

}  // namespace render
