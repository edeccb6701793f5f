// WorldCanvasRenderer: canvas trees painted in texels, then placed on camera-facing signs.
#include "platform/render/world_canvas_renderer.h"

#include "platform/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/render/blended_world_pass.h"
#include "platform/render/canvas_vertex_array.h"
#include "platform/render/gl_check.h"
#include "platform/render/insertion_sort.h"
#include "platform/ui/canvas.h"

namespace render {
namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCamera));
  fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
}
)";

// The share of the view's height that the painted part of a sign takes: its vertices from
// `first` are in texels of `density` per canvas unit, `worldPerUnit` world units each.
float ScreenShare(const SceneView& view, const std::vector<UiVertex>& painted, size_t first, float density,
                  float worldPerUnit, float distance) {
  if (first >= painted.size()) return 0;
  float low = painted[first].y, high = low;
  for (size_t i = first; i < painted.size(); ++i) {
    low = std::min(low, painted[i].y);
    high = std::max(high, painted[i].y);
  }
  const float height = (high - low) / density * std::fabs(worldPerUnit);
  const float half = view.orthographic ? view.orthographicHalfHeight : view.tanHalfFov * std::max(distance, 1e-3f);
  return height / (2.0f * std::max(half, 1e-6f));
}

// 1 up to `share` of the view's height, fading to 0 at one and a half times it.
float NearFade(const SceneView& view, const std::vector<UiVertex>& painted, size_t first, float density,
               float worldPerUnit, float distance, float share) {
  const float taken = ScreenShare(view, painted, first, density, worldPerUnit, distance);
  return 1.0f - std::clamp((taken - share) / (0.5f * share), 0.0f, 1.0f);
}

}  // namespace

// Projects one canvas unit to pixels and rounds to a power of two. With tanHalfFov 0.5, distance
// 15, worldPerUnit 0.01 and 1000 pixels, half is 7.5 and a unit covers 10 / 15 = 0.67 pixels; log2
// is about -0.58, rounds to -1, and the density is 0.5. An orthographic view ignores the distance.
// The small lower bounds keep the division and the logarithm away from zero.
float WorldCanvasDensity(const SceneView& view, float worldPerUnit, float distance, int screenHeight) {
  const float half = view.orthographic ? view.orthographicHalfHeight : view.tanHalfFov * std::max(distance, 1e-3f);
  const float pixelsPerUnit = std::fabs(worldPerUnit) * static_cast<float>(screenHeight) / (2.0f * std::max(half, 1e-6f));
  // Powers of two between a quarter and four texels per canvas unit.
  const float level = std::round(std::log2(std::max(pixelsPerUnit, 1e-6f)));
  return std::exp2(std::clamp(level, -2.0f, 2.0f));
}

WorldCanvasRenderer::~WorldCanvasRenderer() {
  DeleteCanvasVertexArray(vao_, buffer_);
}

bool WorldCanvasRenderer::Init(TextureLibrary& textures, TextRenderer* text, std::string& error) {
  painter_.Init(textures, text);
  if (!shader_.Build("world canvas", kVertexShader, kFragmentShader, error)) return false;
  uViewProjection_ = shader_.Uniform("uViewProjection");
  uTexture_ = shader_.Uniform("uTexture");
  fog_.Find(shader_);
  CreateCanvasVertexArray({3, sizeof(WorldVertex), offsetof(WorldVertex, x), offsetof(WorldVertex, u),
                           offsetof(WorldVertex, r)},
                          vao_, buffer_);
  GL_CHECK("WorldCanvasRenderer::Init");
  return true;
}

int WorldCanvasRenderer::Draw(const Engine& engine, const SceneView& view, int screenHeight) {
  if (!view.hasCamera) return 0;
  const Vec3 eye{view.cameraPosition[0], view.cameraPosition[1], view.cameraPosition[2]};
  canvases_.clear();
  engine.ForEachScene([this, &view, &eye](const Scene& scene) {
    for (const auto& object : scene.objects()) {
      const auto* canvas = object->GetComponent<Canvas>();
      if (!canvas || !canvas->worldSpace || !canvas->isActiveAndEnabled() || HasCanvasAbove(*object)) continue;
      const Vec3 at = object->transform().position();
      const float distance = Vec3::Dot(at - eye, view.cameraForward);
      // Behind the camera, or so deep in the fog that it has the sky's colour: nothing to draw.
      if (distance <= 1e-2f || Vec3::Distance(at, eye) > view.fogEnd) continue;
      canvases_.push_back(Entry{canvas, distance});
    }
  });
  if (canvases_.empty()) return 0;
  // Far signs first, so nearer ones blend over them.
  InsertionSort(canvases_, [](const Entry& a, const Entry& b) { return a.distance > b.distance; });

  painter_.Clear();
  vertices_.clear();
  for (const Entry& e : canvases_) {
    const Canvas& canvas = *e.canvas;
    const Vec2 scale = canvas.WorldScale();
    const float density = WorldCanvasDensity(view, scale.y, e.distance, screenHeight);
    const size_t first = painter_.vertices().size();
    painter_.Paint(canvas.object(), density, Vec2{});
    // From texels on the canvas to the world on a sign facing the camera: the canvas's own
    // origin placed once, then one texel's step along the camera's right and up per vertex.
    const Vec3 origin = canvas.WorldPoint(Vec2{}, view.cameraRight, view.cameraUp);
    const Vec3 right = view.cameraRight * (scale.x / density), up = view.cameraUp * (scale.y / density);
    const std::vector<UiVertex>& painted = painter_.vertices();
    const float fade = canvas.fadeAboveScreenShare > 0 ? NearFade(view, painted, first, density, scale.y, e.distance,
                                                                  canvas.fadeAboveScreenShare)
                                                       : 1.0f;
    for (size_t i = first; i < painted.size(); ++i) {
      const UiVertex& v = painted[i];
      const Vec3 p = origin + right * v.x + up * v.y;
      vertices_.push_back(WorldVertex{p.x, p.y, p.z, v.u, v.v, v.r, v.g, v.b, v.a * fade});
    }
  }
  painter_.Finish();
  if (painter_.runs().empty()) return 0;

  BeginBlendedWorldPass();
  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection);
  fog_.Set(view);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(WorldVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  int drawCalls = 0;
  for (const PaintRun& run : painter_.runs()) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls;
  }
  glBindVertexArray(0);
  EndBlendedWorldPass();
  GL_CHECK("WorldCanvasRenderer::Draw");
  return drawCalls;
}

}  // namespace render
