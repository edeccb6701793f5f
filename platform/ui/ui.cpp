// UI model: rectangles and the canvas's mapping to the screen.
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {
Vec2 g_screen = Canvas::kReferenceResolution;
}

void Canvas::SetScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) g_screen = pixels;
}
Vec2 Canvas::ScreenSize() { return g_screen; }
Rect Canvas::ViewRectOn(Vec2 screen) {
  const float designWidth = std::round(screen.y * kReferenceResolution.x / kReferenceResolution.y);
  if (screen.x <= designWidth) return Rect{0, 0, screen.x, screen.y};
  return Rect{std::floor((screen.x - designWidth) * 0.5f), 0, designWidth, screen.y};
}
Rect Canvas::ViewRect() { return ViewRectOn(g_screen); }
float Canvas::Scale() { return ViewRect().width / kReferenceResolution.x; }
Vec2 Canvas::Size() {
  const Rect view = ViewRect();
  return {kReferenceResolution.x, std::max(kReferenceResolution.y, view.height / Scale())};
}
Vec2 Canvas::Offset() {
  const Rect view = ViewRect();
  return {view.x, view.y};
}
Vec2 Canvas::ScreenToCanvas(Vec2 pixels) { return (pixels - Offset()) / Scale(); }
Vec2 Canvas::CanvasToScreen(Vec2 units) { return units * Scale() + Offset(); }

Vec2 Canvas::WorldAnchor() const {
  if (const auto* rt = GetComponent<RectTransform>()) {
    const Rect r = rt->WorldRect();
    return {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
  }
  return kReferenceResolution * 0.5f;
}

Vec2 Canvas::WorldScale() const {
  const Vec3 s = transform().lossyScale();
  return Vec2{s.x, s.y} * worldUnitsPerUnit;
}

Vec3 Canvas::WorldPoint(Vec2 units, Vec3 right, Vec3 up) const {
  const Vec2 d = units - WorldAnchor();
  const Vec2 k = WorldScale();
  return transform().position() + right * (d.x * k.x) + up * (d.y * k.y);
}

namespace {

// The rectangle a tree's top element is placed in: a screen canvas's size (taller than the
// reference on a screen taller than the design), or the reference rectangle of a world canvas,
// so that a sign keeps its shape whatever the screen.
Rect RootRect(const SceneObject& element) {
  const Vec2 size = Canvas::Size();
  if (size.y != Canvas::kReferenceResolution.y) {
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
      if (const auto* canvas = t->object().GetComponent<Canvas>()) {
        if (!canvas->worldSpace) return Rect{0, 0, size.x, size.y};
        break;
      }
    }
  }
  return Rect{0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
}

}  // namespace

Rect RectTransform::WorldRect() const {
  const Transform* p = object().transform().parent();
  const auto* prt = p ? p->object().GetComponent<RectTransform>() : nullptr;
  const Rect parent = prt ? prt->WorldRect() : RootRect(object());
  const float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
  const float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
  // A world canvas's own scale sizes the whole sign in the world, not its rectangle. That only
  // matters for a scale other than one, so most elements of a tree skip the canvas look-up.
  Vec3 scale = object().transform().localScale();
  if (scale != Vec3::One()) {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->worldSpace) scale = Vec3::One();
  }
  const float w = (ax1 - ax0 + sizeDelta.x), h = (ay1 - ay0 + sizeDelta.y);
  // The pivot sits at the anchors' reference point plus the anchored position.
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  const float sw = w * scale.x, sh = h * scale.y;
  return Rect{px - sw * pivot.x, py - sh * pivot.y, sw, sh};
}
