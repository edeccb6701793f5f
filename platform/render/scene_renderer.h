// SceneRenderer: draws the collected batches with one directional light plus ambient over the
// sky colour. One instanced draw call per non-empty batch.
#pragma once

#include <memory>

#include "platform/render/gpu_mesh.h"
#include "platform/render/scene_collector.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture_library.h"

class Engine;

namespace render {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(TextureLibrary& textures, std::string& error);
  // Clears to the sky colour and draws the scene into the current viewport; returns the
  // number of draw calls it made.
  int Draw(const Engine& engine, int width, int height);
  const SceneCollector& collector() const { return collector_; }

 private:
  TextureLibrary* textures_ = nullptr;
  ShaderProgram shader_;
  std::unique_ptr<GpuMesh> meshes_[kPrimitiveMeshCount];
  unsigned instanceBuffer_ = 0;
  SceneCollector collector_;
  int uViewProjection_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1;
  int uTextured_ = -1, uUnlit_ = -1, uTexture_ = -1;
};

}  // namespace render
