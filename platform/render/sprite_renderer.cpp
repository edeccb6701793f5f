// SpriteRenderer: one unit quad, its corners spread per instance in the vertex shader.
#include "platform/render/sprite_renderer.h"

#include "platform/render/gl_api.h"

#include <cstddef>

#include "platform/render/blended_world_pass.h"
#include "platform/render/gl_check.h"

namespace render {
namespace {

// Draws a list of sprites as one instanced call on a six-vertex quad, with centre, size and colour
// read per instance. The vertex stage spreads the corners along the camera's right and up vectors,
// or along X and Z when flat, and the fragment stage shapes the disc and fogs it. Init records the
// vertex layout once in a vertex array; Draw then refills the instance buffer and sets the
// uniforms between BeginBlendedWorldPass and EndBlendedWorldPass. The same buffer serves
// successive calls, so shadows and particle batches can follow one another.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform bool uFlat;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 spread = uFlat ? vec3(aCorner.x, 0.0, aCorner.y) : uRight * aCorner.x + uUp * aCorner.y;
  vWorld = iCenter + spread * iSize;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
  vCorner = aCorner;
  vColor = iColor;
}
)";

// The quad's corners lie at d = 1.41, past the rim, so their alpha is 0 and they are discarded;
// what remains is round. With uEdge at 0.55, a dot is at half its alpha at d = 0.775. Full fog
// takes the fog colour and halves the alpha, so distant sprites also thin out.
const char* kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform bool uFlat;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform float uEdge;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  float d = length(vCorner) * 2.0;  // 0 in the middle, 1 at the rim
  if (uTextured) {
    // A picture is cut round, whatever its shape: no particle shows as a square.
    c *= texture(uTexture, vCorner + 0.5);
    c.a *= 1.0 - smoothstep(0.9, 1.0, d);
  } else {
    // A soft dot: full up to uEdge of the radius, fading to nothing at the rim; a particle
    // (not a shadow) has a light core, so that it reads as a round bead rather than a flat disc.
    c.a *= 1.0 - smoothstep(uEdge, 1.0, d);
    if (!uFlat) c.rgb = mix(c.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.5, d)));
  }
  if (c.a <= 0.003) discard;
  float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCamera));
  fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a * (1.0 - fog * 0.5));
}
)";

// Two triangles sharing a diagonal. The sides are one unit long, so an instance's size is its full
// width: size 2 reaches 1 to each side of the centre.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

SpriteRenderer::~SpriteRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// A failed shader build returns before any buffer or vertex array is made.
bool SpriteRenderer::Init(std::string& error) {
  if (!shader_.Build("sprite", kVertexShader, kFragmentShader, error)) return false;
  uViewProjection_ = shader_.Uniform("uViewProjection");
  uRight_ = shader_.Uniform("uRight");
  uUp_ = shader_.Uniform("uUp");
  uFlat_ = shader_.Uniform("uFlat");
  uTextured_ = shader_.Uniform("uTextured");
  uTexture_ = shader_.Uniform("uTexture");
  uEdge_ = shader_.Uniform("uEdge");
  fog_.Find(shader_);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // Each glVertexAttribPointer call captures the buffer bound at that moment, so this bind must
  // come after the corner attribute and before the instance ones.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr GLsizei kStride = sizeof(SpriteInstance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(SpriteInstance, center)));
  // A divisor of 1 advances the attribute once per instance, so all six vertices read the same
  // SpriteInstance; the corner attribute keeps the default of one step per vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(SpriteInstance, size)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(SpriteInstance, color)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);
  GL_CHECK("SpriteRenderer::Init");
  return true;
}

// An empty list or a view without a camera returns 0 before any GL state changes.
int SpriteRenderer::Draw(const SceneView& view, const std::vector<SpriteInstance>& instances, unsigned texture,
                         bool flat) {
  if (instances.empty() || !view.hasCamera) return 0;
  BeginBlendedWorldPass();
  // The glUniform calls below write to the program in use, so this has to come first.
  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection);
  glUniform3f(uRight_, view.cameraRight.x, view.cameraRight.y, view.cameraRight.z);
  glUniform3f(uUp_, view.cameraUp.x, view.cameraUp.y, view.cameraUp.z);
  glUniform1i(uFlat_, flat ? 1 : 0);
  glUniform1i(uTextured_, texture ? 1 : 0);
  glUniform1i(uTexture_, 0);
  // Shadows fade from the centre; particles are solid dots with a soft rim and a light core.
  glUniform1f(uEdge_, flat ? 0.0f : 0.55f);
  fog_.Set(view);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Allocates fresh storage on each call, so the driver need not wait for an earlier draw still
  // reading the old contents. The vertex array refers to the buffer's name, so its layout stays
  // valid.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(SpriteInstance)), instances.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  EndBlendedWorldPass();
  GL_CHECK("SpriteRenderer::Draw");
  return 1;
}

}  // namespace render
