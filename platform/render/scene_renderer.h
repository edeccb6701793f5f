// SceneRenderer: draws the collected scene: the sky and the ground of the level's world look,
// the mesh batches (one instanced draw call each, or one draw of copies for a small mesh where
// smallMeshCopies is on) lit by one directional light, a hemisphere of
// sky and ground light and a rim along silhouettes, faded into the horizon by the fog; then the
// blob shadows (one draw call), the see-through batches, and the particles (one draw call per
// particle texture).
#pragma once

#include <memory>

#include "platform/render/blended_world_pass.h"
#include "platform/render/environment_renderer.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_copies.h"
#include "platform/render/scene_collector.h"
#include "platform/render/shader_program.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_library.h"

class Engine;
class ModelView;
struct Rect;

namespace render {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(TextureLibrary& textures, bool smallMeshCopies, std::string& error);
  // Clears to the sky colour and draws the scene into the current viewport; returns the
  // number of draw calls it made.
  int Draw(const Engine& engine, int width, int height);
  // Draws the scene from `view`'s camera into the rectangle `pixels` of a width x height
  // drawable, over what is there (cleared to the view's background when it is opaque); the
  // viewport is the whole drawable again afterwards. Returns the draw calls.
  int DrawView(const Engine& engine, const ModelView& view, const Rect& pixels, int width, int height);
  const SceneCollector& collector() const { return collector_; }

 private:
  int DrawBatches(const SceneCollector& collector, bool transparent);

  TextureLibrary* textures_ = nullptr;
  EnvironmentRenderer environment_;
  SpriteRenderer sprites_;
  ShaderProgram shader_;
  std::unique_ptr<GpuMesh> meshes_[kPrimitiveMeshCount];
  std::unique_ptr<MeshCopies> copies_[kPrimitiveMeshCount];  // the small meshes, where copies are on
  unsigned instanceBuffer_ = 0;
  SceneCollector collector_;
  SceneCollector viewCollector_;  // for ModelView pictures, so the main view stays readable
  int uViewProjection_ = -1, uLightDirection_ = -1, uLightColor_ = -1;
  int uTextured_ = -1, uUnlit_ = -1, uTexture_ = -1;
  int uSkyLight_ = -1, uGroundLight_ = -1, uRim_ = -1;
  FogUniforms fog_;
};

}  // namespace render
