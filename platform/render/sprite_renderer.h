// SpriteRenderer: instanced quads in the world: facing the camera (particles) or lying flat on
// the ground (blob shadows). Untextured sprites are soft round dots worked out in the shader, so
// they need no texture (a particle's with a light core); a textured particle is cut round. One
// draw call per call of Draw.
#pragma once

#include <string>
#include <vector>

#include "platform/render/blended_world_pass.h"
#include "platform/render/scene_collector.h"
#include "platform/render/shader_program.h"

namespace render {

class SpriteRenderer {
 public:
  SpriteRenderer() = default;
  ~SpriteRenderer();
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  bool Init(std::string& error);
  // Blended over what is drawn, tested against the depth buffer without writing it. `texture` 0
  // draws soft dots; `flat` lays the quads on the XZ plane. Returns the draw calls made (0 or 1).
  int Draw(const SceneView& view, const std::vector<SpriteInstance>& instances, unsigned texture, bool flat);

 private:
  ShaderProgram shader_;
  int uViewProjection_ = -1, uRight_ = -1, uUp_ = -1, uFlat_ = -1, uTextured_ = -1, uTexture_ = -1;
  int uEdge_ = -1;
  FogUniforms fog_;
  unsigned vao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
};

}  // namespace render
