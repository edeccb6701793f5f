// SceneCollector: reads the drawable state of the running engine each frame: the main camera's
// view, the light and the level's world look, every active mesh renderer grouped into batches of
// one mesh and one material kind (texture, lit or unlit, opaque or see-through), the blob shadows
// and the live particles grouped by texture. The colour travels with each instance, so copies
// that differ only in colour share a batch: one draw call per batch. Storage is kept from frame
// to frame, so a steady scene collects without heap work.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/mesh_renderer.h"
#include "platform/math/vec.h"
#include "platform/render/gpu_mesh.h"

class BlobShadow;
class Camera;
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

// A quad drawn instanced: facing the camera (particles) or lying flat (blob shadows).
struct SpriteInstance {
  float center[3];
  float size;  // edge length in world units
  float color[4];
};

struct SpriteBatch {
  std::string texture;  // "" a soft round dot
  std::vector<SpriteInstance> instances;
};

struct SceneView {
  bool hasCamera = false;
  float viewProjection[16] = {};  // column major, world to clip space
  float inverseViewProjection[16] = {};
  float time = 0;                  // game seconds since start (moving water)
  float cameraPosition[3] = {};
  Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};  // the camera's axes in the world
  bool orthographic = false;
  float tanHalfFov = 0.577f;       // perspective: tan of half the vertical field of view
  float orthographicHalfHeight = 5;
  float lightDirection[3] = {0, -1, 0};  // the way the light travels, unit length
  float lightColor[3] = {1, 1, 1};       // colour times intensity
  float ambient[3] = {0.4f, 0.4f, 0.45f};
  float sky[3] = {0.55f, 0.78f, 0.95f};  // the flat sky without a world look

  // The world look (platform/graphics/world_look.h); without one: no ground, sky or fog.
  bool hasLook = false;
  float skyTop[3] = {}, skyHorizon[3] = {};
  int groundKind = 0;
  float ground[3] = {}, groundDetail[3] = {};
  float groundHeight = 0;
  float fogStart = 1e6f, fogEnd = 2e6f;  // fog colour: skyHorizon
  float skyLight[3] = {0.4f, 0.4f, 0.45f}, groundLight[3] = {0.4f, 0.4f, 0.45f};  // hemisphere ambient
  float rim = 0;
};

class SceneCollector {
 public:
  // Reads the engine's scenes; the screen aspect (width / height) shapes the projection.
  // With `camera`, from that camera instead of the main one. Without `sprites`, the blob
  // shadows and the particles are left out (for pictures that show only the meshes).
  void Collect(const Engine& engine, float aspect, const Camera* camera = nullptr, bool sprites = true);

  const SceneView& view() const { return view_; }
  // Batches in draw order: opaque ones first. Batches left empty this frame are skipped by
  // the renderer (they keep their storage for the next frame).
  const std::vector<DrawBatch>& batches() const { return batches_; }
  size_t instanceCount() const { return instanceCount_; }
  // Shadows lying on the look's shadow plane, dark at the centre.
  const std::vector<SpriteInstance>& shadows() const { return shadows_; }
  // Live particles by texture; batches left empty this frame are skipped.
  const std::vector<SpriteBatch>& particleBatches() const { return particleBatches_; }
  size_t particleCount() const { return particleCount_; }

 private:
  void Walk(const SceneObject& object, const float* parentMatrix);
  DrawBatch& BatchFor(const MeshRenderer& renderer);
  void AddShadow(const BlobShadow& shadow, const float* worldMatrix);  // column major
  void CollectLook();
  void CollectParticles(const Engine& engine);
  SpriteBatch& ParticleBatchFor(const std::string& texture);

  SceneView view_;
  std::vector<DrawBatch> batches_;
  size_t instanceCount_ = 0;
  std::vector<SpriteInstance> shadows_;
  float shadowHeight_ = 0, shadowStrength_ = 0;
  bool sprites_ = true;  // this collection gathers the shadows and particles
  std::vector<SpriteBatch> particleBatches_;
  size_t particleCount_ = 0;
};

}  // namespace render
