// SceneRenderer: the lit, instanced mesh pass.
#include "platform/render/scene_renderer.h"

#include <cmath>

#include "platform/ui/model_view.h"
#include "platform/ui/rect_transform.h"

#include "platform/render/gl_api.h"

#include "platform/render/gl_check.h"

namespace render {
namespace {

// Turns the batches gathered by a collector into draw calls: per-instance matrices place a mesh in
// the world, and the fragment stage lights and fogs it. Init must succeed first, as it builds the
// shader and uploads the meshes that DrawBatches dereferences. Draw and DrawView each fill a
// collector of their own, then run DrawBatches twice, opaque before transparent. Batches without
// copies share one instance buffer, refilled for each. In the vertex inputs a mat4 takes four
// locations and a mat3 three, so iModel fills 3 to 6, iNormal 7 to 9, and iColor has to sit at 10.
const char* kVertexShader = R"(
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
out vec3 vWorld;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
  vNormal = iNormal * aNormal;
  vUv = aUv;
  vColor = iColor;
}
)";

// The ambient weight maps n.y from -1..1 to 0..1: a floor facing up gets pure sky light, a wall an
// even mix, a ceiling pure ground light. The rim term cubes one minus the facing, so at a facing
// of 0.5 it is 0.125 of uRim and it peaks edge-on. Unlit surfaces skip all this but are still
// fogged, and fog leaves alpha alone.
const char* kFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float uRim;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uTextured;
uniform bool uUnlit;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
  if (uTextured) base *= texture(uTexture, vUv);
  vec3 lit = base.rgb;
  float distanceToEye = distance(vWorld, uCamera);
  if (!uUnlit) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky light from above, ground light from below: faces turned away from the sun keep a shape.
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    vec3 toEye = (vWorld - uCamera) / max(distanceToEye, 1e-4);
    float rim = pow(1.0 - clamp(dot(n, -toEye), 0.0, 1.0), 3.0) * uRim;
    lit = base.rgb * (ambient + uLightColor * diffuse) + uFogColor * rim;
  }
  float fog = smoothstep(uFogRange.x, uFogRange.y, distanceToEye);
  fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

}  // namespace

// Deletes the buffer held here as a bare GL name, so the context must still be current; the meshes
// and copies go with their unique_ptrs.
SceneRenderer::~SceneRenderer() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Keeps a pointer to `textures`, which must therefore outlive this renderer. A failure returns
// before the meshes exist, so nothing may be drawn after it.
bool SceneRenderer::Init(TextureLibrary& textures, bool smallMeshCopies, std::string& error) {
  textures_ = &textures;
  if (!environment_.Init(error) || !sprites_.Init(error)) return false;
  if (!shader_.Build("scene", kVertexShader, kFragmentShader, error)) return false;
  uViewProjection_ = shader_.Uniform("uViewProjection");
  uLightDirection_ = shader_.Uniform("uLightDirection");
  uLightColor_ = shader_.Uniform("uLightColor");
  uSkyLight_ = shader_.Uniform("uSkyLight");
  uGroundLight_ = shader_.Uniform("uGroundLight");
  uRim_ = shader_.Uniform("uRim");
  fog_.Find(shader_);
  uTextured_ = shader_.Uniform("uTextured");
  uUnlit_ = shader_.Uniform("uUnlit");
  uTexture_ = shader_.Uniform("uTexture");
  glGenBuffers(1, &instanceBuffer_);
  for (int i = 0; i < kPrimitiveMeshCount; ++i) {
    const MeshData mesh = BuildPrimitive(static_cast<PrimitiveMesh>(i));
    meshes_[i] = std::make_unique<GpuMesh>();
    meshes_[i]->Upload(mesh, instanceBuffer_);
    // Copies come on top of the GpuMesh, not in its place. A slot left null here is what tells
    // DrawBatches to draw that mesh instanced.
    if (smallMeshCopies && mesh.vertices.size() <= kMaxCopiedMeshVertices) {
      copies_[i] = std::make_unique<MeshCopies>();
      copies_[i]->Upload(mesh);
    }
  }
  GL_CHECK("SceneRenderer::Init");
  return true;
}

int SceneRenderer::Draw(const Engine& engine, int width, int height) {
  // The cast comes before the division to keep the fraction: 1920 by 1080 gives about 1.78, not 1.
  // A height of zero falls back to a square view.
  collector_.Collect(engine, height > 0 ? static_cast<float>(width) / height : 1.0f);
  const SceneView& view = collector_.view();
  const float* clear = view.hasLook ? view.skyHorizon : view.sky;
  glClearColor(clear[0], clear[1], clear[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Tested after the clear, so a scene without a camera still shows a fresh background.
  if (!view.hasCamera) return 0;

  // The opaque course first, so that the road hides most of the ground before it is shaded,
  // and the sky last of the three, where neither covers it.
  int drawCalls = DrawBatches(collector_, /*transparent=*/false);
  drawCalls += environment_.DrawGround(view);
  drawCalls += environment_.DrawSky(view);
  // Shadows are blended and depth-tested against what the opaque passes wrote, so they have to
  // come after them. Texture 0 picks the soft dot.
  drawCalls += sprites_.Draw(view, collector_.shadows(), 0, /*flat=*/true);
  drawCalls += DrawBatches(collector_, /*transparent=*/true);
  for (const SpriteBatch& batch : collector_.particleBatches()) {
    if (batch.instances.empty()) continue;
    const unsigned texture = batch.texture.empty() ? 0 : textures_->Sprite(batch.texture).id;
    drawCalls += sprites_.Draw(view, batch.instances, texture, /*flat=*/false);
  }
  GL_CHECK("SceneRenderer::Draw");
  return drawCalls;
}

// Collects into viewCollector_, so collector() keeps describing the main view. It leaves out
// sprites, sky and ground, and returns before touching GL state when the camera is gone or the
// rectangle is under a pixel.
int SceneRenderer::DrawView(const Engine& engine, const ModelView& model, const Rect& pixels, int width, int height) {
  const Camera* camera = model.camera.Get();
  if (!camera || pixels.width < 1 || pixels.height < 1) return 0;
  viewCollector_.Collect(engine, pixels.width / pixels.height, camera, /*sprites=*/false);
  const GLint x = static_cast<GLint>(std::lround(pixels.x)), y = static_cast<GLint>(std::lround(pixels.y));
  const GLsizei w = static_cast<GLsizei>(std::lround(pixels.width)), h = static_cast<GLsizei>(std::lround(pixels.height));
  // glClear ignores the viewport but obeys the scissor box; without it the clears below would wipe
  // the whole drawable.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glViewport(x, y, w, h);
  const Color bg = model.background;
  if (bg.a > 0) {
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The colours beneath stay, but old depth values must still go, or what was drawn earlier
    // could hide the model.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  int drawCalls = DrawBatches(viewCollector_, /*transparent=*/false);
  drawCalls += DrawBatches(viewCollector_, /*transparent=*/true);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  GL_CHECK("SceneRenderer::DrawView");
  return drawCalls;
}

// Each call walks the whole batch list and takes the batches whose flag matches, in the
// collector's order. Depth testing and culling are off on return, so a later pass that needs them
// must enable them itself.
int SceneRenderer::DrawBatches(const SceneCollector& collector, bool transparent) {
  const SceneView& view = collector.view();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes turn clockwise on screen when seen from outside
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against opaque depth, but without writing their own
    // they cannot cut out others drawn after them.
    glDepthMask(GL_FALSE);
  }

  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection);
  glUniform3fv(uLightDirection_, 1, view.lightDirection);
  glUniform3fv(uLightColor_, 1, view.lightColor);
  glUniform3fv(uSkyLight_, 1, view.skyLight);
  glUniform3fv(uGroundLight_, 1, view.groundLight);
  glUniform1f(uRim_, view.rim);
  fog_.Set(view);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);

  int drawCalls = 0;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (const DrawBatch& batch : collector.batches()) {
    if (batch.instances.empty() || batch.transparent != transparent) continue;
    glUniform1i(uTextured_, batch.texture.empty() ? 0 : 1);
    glUniform1i(uUnlit_, batch.unlit ? 1 : 0);
    if (!batch.texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_->Material(batch.texture).id);
    if (MeshCopies* copies = copies_[PrimitiveIndex(batch.mesh)].get()) {
      copies->Draw(batch.instances);
      // glBufferData below writes to whichever buffer is bound, and the copies may have bound
      // their own.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      ++drawCalls;
      continue;
    }
    // Orphan the buffer each batch so the driver need not wait for the previous draw.
    const auto bytes = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance));
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.instances.data(), GL_STREAM_DRAW);
    meshes_[PrimitiveIndex(batch.mesh)]->DrawInstanced(batch.instances.size());
    ++drawCalls;
  }
  if (transparent) {
    // glClear obeys the depth mask too, so leaving it off would keep the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Unbinding keeps later vertex attribute calls from changing the last mesh's vertex array.
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  GL_CHECK("SceneRenderer::DrawBatches");
  return drawCalls;
}

}  // namespace render
