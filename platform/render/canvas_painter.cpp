// CanvasPainter: canvas trees walked depth first, pieces grouped into runs by texture.
#include "platform/render/canvas_painter.h"

#include "platform/ui/model_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace render {

namespace {
// Walks a canvas tree depth first and appends textured quads to one vertex list, a parent before
// its children so that they paint over it. Each piece opens or continues a run with Use, appends
// its vertices, then calls Extend to set the run's count. Paint and PaintFocus store the scale and
// offset that ToTarget applies to the rectangles, so they must be set before any drawing step.
const std::string kPlateSprite = "rounded";  // a label's plate
}  // namespace

// The search starts at the parent, so a canvas on the object itself does not count.
bool HasCanvasAbove(const SceneObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->object().GetComponent<Canvas>()) return true;
  }
  return false;
}

void CanvasPainter::Paint(const SceneObject& canvas, float scale, Vec2 offset) {
  scale_ = scale;
  offset_ = offset;
  Walk(canvas, 1.0f);
}

Rect CanvasPainter::ToTarget(const Rect& r) const {
  return Rect{r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.width * scale_, r.height * scale_};
}

void CanvasPainter::Walk(const SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const auto* group = object.GetComponent<PanelGroup>(); group && group->isActiveAndEnabled()) {
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  if (alpha <= 0.0f) return;  // nothing below can show
  if (object.GetComponent<RectTransform>()) {
    DrawImage(object, alpha);
    DrawLabel(object, alpha);
    MarkView(object);
  }
  for (const Transform* child : object.transform().children()) Walk(child->object(), alpha);
}

void CanvasPainter::DrawImage(const SceneObject& object, float alpha) {
  const auto* image = object.GetComponent<Image>();
  if (!image || !image->isActiveAndEnabled()) return;
  Color color = image->color;
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const Texture& texture = image->sprite.empty() ? textures_->White() : textures_->Sprite(image->sprite);
  Rect rect = ToTarget(object.GetComponent<RectTransform>()->WorldRect());
  if (image->preserveAspect && !image->sprite.empty() && texture.height > 0) {
    rect = FitAspect(rect, static_cast<float>(texture.width) / texture.height);
  }
  Use(texture.id);
  const size_t first = vertices_.size();
  AppendFilledImage(vertices_, rect, color, image->fillMethod, image->fillOrigin, image->fillAmount);
  Tilt(object, first);
  Extend();
}

void CanvasPainter::DrawLabel(const SceneObject& object, float alpha) {
  const auto* label = object.GetComponent<TextLabel>();
  if (!label || !label->isActiveAndEnabled() || label->text.empty() || !text_ || !text_->ready()) return;
  Color color = label->color;
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const Rect rect = ToTarget(object.GetComponent<RectTransform>()->WorldRect());
  float asked = label->fontSize * scale_;
  // Below half a pixel the size would round to zero.
  if (asked < 0.5f) return;
  // Glyphs are rendered within the text renderer's sizes; a label asking for more or less is
  // rendered at the nearest size and its block stretched to the size it asked for.
  int pixelSize = 0;
  float stretch = 1;
  const TextBlock* block = nullptr;
  // Wrapping happens in rendered pixels, before the stretch: a 300 pixel rectangle at stretch 1.5
  // wraps at 200, which is drawn 300 wide. The width is kept at 1 or more because 0 is what an
  // unwrapped label passes.
  auto layOut = [&] {
    pixelSize = std::clamp(static_cast<int>(std::lround(asked)), TextRenderer::kMinPixels, TextRenderer::kMaxPixels);
    stretch = asked / static_cast<float>(pixelSize);
    const int wrapWidth = label->wrap ? std::max(1, static_cast<int>(std::floor(rect.width / stretch))) : 0;
    block = text_->Block(label->text, pixelSize, label->bold, wrapWidth, label->align);
  };
  layOut();
  if (!block) return;
  if (label->shrinkToFit && !label->wrap && rect.width > 0) {
    const float wide = static_cast<float>(block->texture.width) * stretch;
    if (wide > rect.width) {
      // A block 200 wide in a 150 wide rectangle takes a size of 40 down to 30, and is laid out
      // again at that size.
      asked *= rect.width / wide;
      layOut();
      if (!block) return;
    }
  }
  float w = static_cast<float>(block->texture.width) * stretch;
  float h = static_cast<float>(block->texture.height) * stretch;
  if (label->shrinkToFit && !label->wrap && w > rect.width && w > 0) {
    // Glyph sizes are whole pixels: the last fraction is taken off the block itself.
    h *= rect.width / w;
    w = rect.width;
  }
  float x = rect.x + (rect.width - w) * 0.5f;
  if (label->align == TextAlign::Left) x = rect.x;
  if (label->align == TextAlign::Right) x = rect.x + rect.width - w;
  const float y = rect.y + (rect.height - h) * 0.5f;
  // Whole pixels keep the glyphs sharp.
  const Rect at{std::round(x), std::round(y), w, h};
  // Taken before the plate, so that Tilt turns plate, outline and glyphs together although they
  // may lie in different runs.
  const size_t first = vertices_.size();
  // The plate, fitted round the text, under its outline and glyphs.
  if (Color plate = label->plateColor; plate.a > 0) {
    plate.a *= alpha;
    const float px = label->platePadding.x * scale_, py = label->platePadding.y * scale_;
    Use(textures_->Sprite(kPlateSprite).id);
    AppendQuad(vertices_, Rect{at.x - px, at.y - py, w + 2 * px, h + 2 * py}, UvRect{}, plate);
    // The plate's run must get its count before Use opens the glyphs' run, which would otherwise
    // drop it as empty.
    Extend();
  }
  Use(block->texture.id);
  // The outline: the same glyphs in the outline colour, moved out in eight directions behind them.
  if (const float width = label->outlineWidth * scale_; width > 0 && label->outlineColor.a > 0) {
    Color outline = label->outlineColor;
    outline.a *= alpha;
    // About the square root of one half, so diagonal copies move as far as the straight ones.
    constexpr float kDiagonal = 0.7071f;
    const Vec2 directions[] = {{1, 0},         {-1, 0},         {0, 1},          {0, -1}, {kDiagonal, kDiagonal},
                               {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
    for (const Vec2 d : directions) {
      AppendQuad(vertices_, Rect{at.x + d.x * width, at.y + d.y * width, w, h}, UvRect{}, outline);
    }
  }
  AppendQuad(vertices_, at, UvRect{}, color);
  Tilt(object, first);
  Extend();
}

void CanvasPainter::PaintFocus(const SceneObject& element, float scale, Vec2 offset) {
  const auto* rect = element.GetComponent<RectTransform>();
  if (!rect) return;
  scale_ = scale;
  offset_ = offset;
  constexpr float kGap = 6, kWidth = 5;  // canvas units
  const Rect r = rect->WorldRect();
  // The frame's outer edge lies 6 + 5 = 11 units out on each side: a 100 x 40 element at (50, 20)
  // gets a 122 x 62 frame at (39, 9).
  const Rect outer = ToTarget(Rect{r.x - kGap - kWidth, r.y - kGap - kWidth, r.width + 2 * (kGap + kWidth),
                                   r.height + 2 * (kGap + kWidth)});
  const float w = kWidth * scale;
  const Color color{1.0f, 0.85f, 0.2f, 1};
  Use(textures_->White().id);
  AppendQuad(vertices_, Rect{outer.x, outer.y, outer.width, w}, UvRect{}, color);
  AppendQuad(vertices_, Rect{outer.x, outer.y + outer.height - w, outer.width, w}, UvRect{}, color);
  // The side bars leave out the height of the top and bottom bars, so the corners are covered
  // once.
  AppendQuad(vertices_, Rect{outer.x, outer.y + w, w, outer.height - 2 * w}, UvRect{}, color);
  AppendQuad(vertices_, Rect{outer.x + outer.width - w, outer.y + w, w, outer.height - 2 * w}, UvRect{}, color);
  Extend();
}

void CanvasPainter::MarkView(const SceneObject& object) {
  const auto* view = object.GetComponent<ModelView>();
  if (!view || !view->isActiveAndEnabled() || !view->camera) return;
  // An empty run must go before the view's run is added, since DropEmptyRun looks only at the last
  // one. The view's run has no vertices either, but its view pointer keeps it, and makes later
  // pieces open a new run after it, which preserves paint order.
  DropEmptyRun();
  PaintRun run;
  run.first = vertices_.size();
  run.view = view;
  run.viewRect = ToTarget(object.GetComponent<RectTransform>()->WorldRect());
  runs_.push_back(run);
}

// An element turned about its own z axis (a shaking label) is drawn turned about its pivot.
void CanvasPainter::Tilt(const SceneObject& object, size_t first) {
  // Angles above 180 become negative turns, 350 becoming -10, so a hair under 360 also counts as
  // upright below.
  float z = object.transform().localEulerAngles().z;
  if (z > 180) z -= 360;
  if (std::fabs(z) < 1e-3f) return;
  const auto* r = object.GetComponent<RectTransform>();
  const Rect rect = ToTarget(r->WorldRect());
  RotateVertices(vertices_, first, {rect.x + rect.width * r->pivot.x, rect.y + rect.height * r->pivot.y}, z);
}

void CanvasPainter::Use(unsigned texture) {
  // A run that got no triangles gives way; a run of the same texture goes on.
  DropEmptyRun();
  // Continuing is possible because the last run reaches to the end of the vertex list, so new
  // vertices follow its own directly.
  if (!runs_.empty() && runs_.back().texture == texture && !runs_.back().view) return;
  runs_.push_back(PaintRun{texture, vertices_.size(), 0, nullptr, Rect{}});
}

// Counts from the run's first vertex rather than adding, so it also holds when several pieces
// share a run. A run must exist, so Use comes first.
void CanvasPainter::Extend() { runs_.back().count = vertices_.size() - runs_.back().first; }

}  // namespace render
