// UiRenderer: canvas trees walked depth first, batched by texture.
#include "platform/render/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/gl_check.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace render {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// A canvas rectangle in pixels.
Rect ToScreen(const Rect& r) {
  const float s = Canvas::Scale();
  const Vec2 p = Canvas::CanvasToScreen({r.x, r.y});
  return Rect{p.x, p.y, r.width * s, r.height * s};
}

bool HasCanvasAbove(const SceneObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->object().GetComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool UiRenderer::Init(TextureLibrary& textures, TextRenderer* text, std::string& error) {
  textures_ = &textures;
  text_ = text;
  if (!shader_.Build("ui", kVertexShader, kFragmentShader, error)) return false;
  uScreen_ = shader_.Uniform("uScreen");
  uTexture_ = shader_.Uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei kStride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);
  GL_CHECK("UiRenderer::Init");
  return true;
}

int UiRenderer::Draw(const Engine& engine, int width, int height) {
  drawCalls_ = 0;
  canvases_.clear();
  engine.ForEachScene([this](const Scene& scene) {
    for (const auto& object : scene.objects()) {
      const auto* canvas = object->GetComponent<Canvas>();
      if (canvas && canvas->isActiveAndEnabled() && !HasCanvasAbove(*object)) canvases_.push_back(object.get());
    }
  });
  if (canvases_.empty()) return 0;
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  currentTexture_ = 0;
  vertices_.clear();
  for (const SceneObject* canvas : canvases_) Walk(*canvas, 1.0f);
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  GL_CHECK("UiRenderer::Draw");
  return drawCalls_;
}

void UiRenderer::Walk(const SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const auto* group = object.GetComponent<PanelGroup>(); group && group->isActiveAndEnabled()) {
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  if (alpha <= 0.0f) return;  // nothing below can show
  if (object.GetComponent<RectTransform>()) {
    DrawImage(object, alpha);
    DrawLabel(object, alpha);
  }
  for (const Transform* child : object.transform().children()) Walk(child->object(), alpha);
}

void UiRenderer::DrawImage(const SceneObject& object, float alpha) {
  const auto* image = object.GetComponent<Image>();
  if (!image || !image->isActiveAndEnabled()) return;
  Color color = image->color;
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const Texture& texture = image->sprite.empty() ? textures_->White() : textures_->Sprite(image->sprite);
  Rect rect = ToScreen(object.GetComponent<RectTransform>()->WorldRect());
  if (image->preserveAspect && !image->sprite.empty() && texture.height > 0) {
    rect = FitAspect(rect, static_cast<float>(texture.width) / texture.height);
  }
  Use(texture.id);
  AppendFilledImage(vertices_, rect, color, image->fillMethod, image->fillOrigin, image->fillAmount);
}

void UiRenderer::DrawLabel(const SceneObject& object, float alpha) {
  const auto* label = object.GetComponent<TextLabel>();
  if (!label || !label->isActiveAndEnabled() || label->text.empty() || !text_ || !text_->ready()) return;
  Color color = label->color;
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const Rect rect = ToScreen(object.GetComponent<RectTransform>()->WorldRect());
  const int pixelSize = static_cast<int>(std::lround(label->fontSize * Canvas::Scale()));
  const int wrapWidth = label->wrap ? std::max(1, static_cast<int>(std::floor(rect.width))) : 0;
  const TextBlock* block = text_->Block(label->text, pixelSize, label->bold, wrapWidth, label->align);
  if (!block) return;
  const float w = static_cast<float>(block->texture.width), h = static_cast<float>(block->texture.height);
  float x = rect.x + (rect.width - w) * 0.5f;
  if (label->align == TextAlign::Left) x = rect.x;
  if (label->align == TextAlign::Right) x = rect.x + rect.width - w;
  const float y = rect.y + (rect.height - h) * 0.5f;
  // Whole pixels keep the glyphs sharp.
  Use(block->texture.id);
  AppendQuad(vertices_, Rect{std::round(x), std::round(y), w, h}, UvRect{}, color);
}

void UiRenderer::Use(unsigned texture) {
  if (texture == currentTexture_) return;
  Flush();
  currentTexture_ = texture;
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, currentTexture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace render
