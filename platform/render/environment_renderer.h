// EnvironmentRenderer: the world around the road, from the level's world look: the sky's
// gradient from the horizon up (one screen-filling triangle behind everything) and the ground
// on both sides of the road (one large quad under the camera, patterned as grass, water or sand
// in the level's colours, lit like the scene and melted into the horizon by the fog). Two draw
// calls; nothing without a world look.
#pragma once

#include <string>

#include "platform/render/blended_world_pass.h"
#include "platform/render/scene_collector.h"
#include "platform/render/shader_program.h"

namespace render {

class EnvironmentRenderer {
 public:
  EnvironmentRenderer() = default;
  ~EnvironmentRenderer();
  EnvironmentRenderer(const EnvironmentRenderer&) = delete;
  EnvironmentRenderer& operator=(const EnvironmentRenderer&) = delete;

  bool Init(std::string& error);
  // The sky: at the far plane, on every pixel that nothing nearer covers, without writing
  // depth; drawn after the opaque scene. Returns its draw calls.
  int DrawSky(const SceneView& view);
  // The ground: depth-tested and depth-writing, so the course hides it. Returns its draw calls.
  int DrawGround(const SceneView& view);

 private:
  ShaderProgram sky_, ground_;
  int uSkyInverse_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1;
  int uViewProjection_ = -1, uCentre_ = -1, uExtent_ = -1, uHeight_ = -1, uKind_ = -1, uGround_ = -1,
      uDetail_ = -1, uTime_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uSkyLight_ = -1;
  FogUniforms fog_;
  unsigned vao_ = 0;  // attribute-less: the shaders make their corners from gl_VertexID
};

}  // namespace render
