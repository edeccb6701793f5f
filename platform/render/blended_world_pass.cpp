// Blended world passes: the shared GL state and fog uniforms.
#include "platform/render/blended_world_pass.h"

#include "platform/render/gl_api.h"

namespace render {

// Looks up a world shader's camera and fog uniforms, uploads them from the scene view, and
// brackets blended drawing with paired GL state changes.
void FogUniforms::Find(const ShaderProgram& shader) {
  camera = shader.Uniform("uCamera");
  color = shader.Uniform("uFogColor");
  range = shader.Uniform("uFogRange");
}

void FogUniforms::Set(const SceneView& view) const {
  glUniform3fv(camera, 1, view.cameraPosition);
  glUniform3fv(color, 1, view.skyHorizon);
  glUniform2f(range, view.fogStart, view.fogEnd);
}

void BeginBlendedWorldPass() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors: half-opaque over opaque gives 0.5 + 1 * 0.5 = 1, where the colour
  // factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void EndBlendedWorldPass() {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace render
