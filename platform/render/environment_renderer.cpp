// EnvironmentRenderer: the sky gradient and the patterned ground.
#include "platform/render/environment_renderer.h"

#include "platform/render/gl_api.h"

#include <algorithm>

#include "platform/render/gl_check.h"

namespace render {
namespace {

// Draws the sky and the ground from two shader programs that need no vertex data, only uniforms
// filled from the SceneView. Init has to succeed before either draw method: it builds both
// programs, keeps their uniform locations and creates the one vertex array they share. Each draw
// method returns 0 before touching GL when the view lacks a look or a camera, and otherwise 1 for
// its single draw call.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane: drawn after the course and the
  // ground, it shades only the pixels they left empty.
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel is unprojected at the near and the far plane, and the line between the two points is
// the view ray. Both need their own divide by w before the subtraction. The power of 0.6 lifts the
// top colour in early: a ray with y 0.1 already takes about 0.25 of it. Rays below the horizon
// clamp to plain uSkyHorizon.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = clamp(ray.y, 0.0, 1.0);
  fragColor = vec4(mix(uSkyHorizon, uSkyTop, pow(up, 0.6)), 1.0);
}
)";

// uCentre.y holds a world z. uExtent is half the side: a fogEnd of 100 gives 150, while 20 gives
// the minimum of 50 instead of 30.
const char* kGroundVertex = R"(
uniform mat4 uViewProjection;
uniform vec2 uCentre;
uniform float uExtent;
uniform float uHeight;
out vec3 vWorld;
void main() {
  // Two triangles of a square around the camera's ground point.
  const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
  vec2 c = uCentre + corners[gl_VertexID] * uExtent;
  vWorld = vec3(c.x, uHeight, c.y);
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Patterns are computed from world x and z, so they stay in place while the quad follows the
// camera. Any uKind other than 1 or 2 gets grass, whose stripes repeat every 6 units of z: z 1
// gives a step of 0, z 4 gives 1.
const char* kGroundFragment = R"(
in vec3 vWorld;
uniform int uKind;
uniform vec3 uGround;
uniform vec3 uDetail;
uniform float uTime;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyLight;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
  vec2 p = vWorld.xz;
  float detail;
  float shine = 0.0;
  if (uKind == 1) {
    // Water: slow crossing waves with bright crests.
    float w = sin(p.x * 0.8 + uTime * 1.3) * sin(p.y * 0.6 - uTime * 0.9) + 0.5 * sin((p.x + p.y) * 1.7 + uTime * 2.1);
    detail = smoothstep(0.5, 1.3, w) * 0.7;
    shine = smoothstep(1.2, 1.45, w) * 0.12;
  } else if (uKind == 2) {
    // Sand: wind ripples and a fine grain.
    float r = sin(p.y * 2.1 + sin(p.x * 0.45) * 1.6);
    detail = smoothstep(0.2, 1.0, r) * 0.8 + Hash(floor(p * 6.0)) * 0.12;
  } else {
    // Grass: broad mowing stripes across the run and a little patchiness.
    detail = step(0.5, fract(p.y / 6.0)) * 0.8 + Hash(floor(p * 1.5)) * 0.15;
  }
  vec3 base = mix(uGround, uDetail, detail);
  float diffuse = max(-uLightDirection.y, 0.0);
  // In full light the ground shows the level's own colours; it only darkens in a dim light.
  vec3 lit = base * min(uSkyLight + uLightColor * diffuse, vec3(1.0)) + shine;
  float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCamera));
  fragColor = vec4(mix(lit, uFogColor, fog), 1.0);
}
)";

}  // namespace

EnvironmentRenderer::~EnvironmentRenderer() {
  // Still 0 if Init failed or never ran.
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EnvironmentRenderer::Init(std::string& error) {
  if (!sky_.Build("sky", kSkyVertex, kSkyFragment, error)) return false;
  if (!ground_.Build("ground", kGroundVertex, kGroundFragment, error)) return false;
  uSkyInverse_ = sky_.Uniform("uInverseViewProjection");
  uSkyTop_ = sky_.Uniform("uSkyTop");
  uSkyHorizon_ = sky_.Uniform("uSkyHorizon");
  uViewProjection_ = ground_.Uniform("uViewProjection");
  uCentre_ = ground_.Uniform("uCentre");
  uExtent_ = ground_.Uniform("uExtent");
  uHeight_ = ground_.Uniform("uHeight");
  uKind_ = ground_.Uniform("uKind");
  uGround_ = ground_.Uniform("uGround");
  uDetail_ = ground_.Uniform("uDetail");
  uTime_ = ground_.Uniform("uTime");
  uLightDirection_ = ground_.Uniform("uLightDirection");
  uLightColor_ = ground_.Uniform("uLightColor");
  uSkyLight_ = ground_.Uniform("uSkyLight");
  fog_.Find(ground_);
  // A core profile context refuses to draw without a bound vertex array, even when no attribute is
  // read.
  glGenVertexArrays(1, &vao_);
  GL_CHECK("EnvironmentRenderer::Init");
  return true;
}

int EnvironmentRenderer::DrawSky(const SceneView& view) {
  if (!view.hasLook || !view.hasCamera) return 0;
  // Where nothing was drawn the depth buffer still holds the cleared far plane.
  glEnable(GL_DEPTH_TEST);
  // The sky triangle lies at exactly the cleared depth of 1.0, so GL_LESS would reject all of it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  sky_.Use();
  glUniformMatrix4fv(uSkyInverse_, 1, GL_FALSE, view.inverseViewProjection);
  glUniform3fv(uSkyTop_, 1, view.skyTop);
  glUniform3fv(uSkyHorizon_, 1, view.skyHorizon);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The mask also governs depth clears: left off, the next clear would not reset the depth buffer.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  GL_CHECK("EnvironmentRenderer::DrawSky");
  return 1;
}

int EnvironmentRenderer::DrawGround(const SceneView& view) {
  if (!view.hasLook || !view.hasCamera) return 0;
  // Unlike DrawSky, this method leaves the depth test on when it returns, and culling off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // The corners wind clockwise seen from above, so culling back faces under GL's default winding
  // would remove the ground.
  glDisable(GL_CULL_FACE);
  ground_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection);
  glUniform2f(uCentre_, view.cameraPosition[0], view.cameraPosition[2]);
  // Far enough that its edge is always inside the fog.
  glUniform1f(uExtent_, std::max(50.0f, view.fogEnd * 1.5f));
  glUniform1f(uHeight_, view.groundHeight);
  glUniform1i(uKind_, view.groundKind);
  glUniform3fv(uGround_, 1, view.ground);
  glUniform3fv(uDetail_, 1, view.groundDetail);
  glUniform1f(uTime_, view.time);
  glUniform3fv(uLightDirection_, 1, view.lightDirection);
  glUniform3fv(uLightColor_, 1, view.lightColor);
  glUniform3fv(uSkyLight_, 1, view.skyLight);
  fog_.Set(view);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  GL_CHECK("EnvironmentRenderer::DrawGround");
  return 1;
}

}  // namespace render
