// SceneRenderer: the lit, instanced mesh pass.
#include "platform/render/scene_renderer.h"

#include <epoxy/gl.h>

#include "platform/render/gl_check.h"

namespace render {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
  vNormal = iNormal * aNormal;
  vUv = aUv;
  vColor = iColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uTextured;
uniform bool uUnlit;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
  if (uTextured) base *= texture(uTexture, vUv);
  vec3 lit = base.rgb;
  if (!uUnlit) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    lit = base.rgb * (uAmbient + uLightColor * diffuse);
  }
  fragColor = vec4(lit, base.a);
}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Init(TextureLibrary& textures, std::string& error) {
  textures_ = &textures;
  if (!shader_.Build("scene", kVertexShader, kFragmentShader, error)) return false;
  uViewProjection_ = shader_.Uniform("uViewProjection");
  uLightDirection_ = shader_.Uniform("uLightDirection");
  uLightColor_ = shader_.Uniform("uLightColor");
  uAmbient_ = shader_.Uniform("uAmbient");
  uTextured_ = shader_.Uniform("uTextured");
  uUnlit_ = shader_.Uniform("uUnlit");
  uTexture_ = shader_.Uniform("uTexture");
  glGenBuffers(1, &instanceBuffer_);
  for (int i = 0; i < kPrimitiveMeshCount; ++i) {
    meshes_[i] = std::make_unique<GpuMesh>();
    meshes_[i]->Upload(BuildPrimitive(static_cast<PrimitiveMesh>(i)), instanceBuffer_);
  }
  GL_CHECK("SceneRenderer::Init");
  return true;
}

int SceneRenderer::Draw(const Engine& engine, int width, int height) {
  collector_.Collect(engine, height > 0 ? static_cast<float>(width) / height : 1.0f);
  const SceneView& view = collector_.view();
  glClearColor(view.sky[0], view.sky[1], view.sky[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera) return 0;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes turn clockwise on screen when seen from outside

  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection);
  glUniform3fv(uLightDirection_, 1, view.lightDirection);
  glUniform3fv(uLightColor_, 1, view.lightColor);
  glUniform3fv(uAmbient_, 1, view.ambient);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);

  int drawCalls = 0;
  bool blending = false;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (const DrawBatch& batch : collector_.batches()) {
    if (batch.instances.empty()) continue;
    if (batch.transparent && !blending) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    glUniform1i(uTextured_, batch.texture.empty() ? 0 : 1);
    glUniform1i(uUnlit_, batch.unlit ? 1 : 0);
    if (!batch.texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_->Material(batch.texture).id);
    // Orphan the buffer each batch so the driver need not wait for the previous draw.
    const auto bytes = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance));
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.instances.data(), GL_STREAM_DRAW);
    meshes_[PrimitiveIndex(batch.mesh)]->DrawInstanced(batch.instances.size());
    ++drawCalls;
  }
  if (blending) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  GL_CHECK("SceneRenderer::Draw");
  return drawCalls;
}

}  // namespace render
