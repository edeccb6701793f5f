// Builders for the overlay's screens.
#include "content/ui_parts.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"

namespace ui_parts {

// Both anchors are the same point, so `size` is the element's real size whatever the parent
// measures. With `kTop`, position {0, -62} and size {300, 70}, it covers 27 to 97 units below the
// parent's top edge.
SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                     bool active) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform(), active);
  o.AddComponentWith<RectTransform>([&](RectTransform& r) {
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
  });
  return o;
}

// Here `sizeDelta` is a difference from the parent's size, so callers adjust it afterwards: {-22,
// -22} leaves a margin of 11 on each side.
SceneObject& Filling(SceneObject& parent, const std::string& name, bool active) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform(), active);
  o.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  return o;
}

namespace {
// Shapes that stretch to fill their element (a panel, a shade, a frame), unlike pictures that
// keep their own proportions (an icon, a coin).
bool Stretches(const std::string& sprite) {
  // An empty name counts too, because `Panel` uses it for its backdrop. A new shape meant to
  // stretch must be listed here, or it keeps its proportions inside its element.
  return sprite.empty() || sprite == "rounded" || sprite == "gradient" || sprite == "frame";
}
}  // namespace

Image& Picture(SceneObject& element, const std::string& sprite, Color color, bool takesPointer) {
  return element.AddComponentWith<Image>([&](Image& i) {
    i.sprite = sprite;
    i.color = color;
    i.raycastTarget = takesPointer;
    i.preserveAspect = !Stretches(sprite);
  });
}

TextLabel& Label(SceneObject& element, const std::string& text, float fontSize, Color color, bool bold,
                 TextAlign align) {
  // An object without a `RectTransform` gets a filling child to carry the label, so the result may
  // not sit on `element` itself.
  SceneObject& o = element.GetComponent<RectTransform>() ? element : Filling(element, "Text");
  return o.AddComponentWith<TextLabel>([&](TextLabel& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.align = align;
  });
}

void StandOut(TextLabel& label, Vec2 platePadding) {
  label.outlineWidth = 3;
  label.outlineColor = Color{0.02f, 0.03f, 0.05f, 0.85f};
  label.plateColor = Color{0.06f, 0.08f, 0.12f, 0.6f};
  label.platePadding = platePadding;
}

Button& LabelledButton(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                       Vec2 position, Vec2 size, Color color, Color textColor, float fontSize) {
  SceneObject& o = Element(parent, name, anchor, position, size);
  // The picture takes the pointer, while the label below is left to its own child object.
  Picture(o, "rounded", color, true);
  Button& button = o.AddComponent<Button>();
  Label(Filling(o, "Label"), text, fontSize, textColor);
  return button;
}

// `group` is only an output and is overwritten. The panel stays invisible after activation until
// something raises its alpha: the shop sets 1 at once, the win panel hands the group to `WinUI`.
SceneObject& Panel(SceneObject& overlay, const std::string& name, Color backdrop, PanelGroup*& group) {
  SceneObject& panel = Filling(overlay, name, false);
  group = &panel.AddComponentWith<PanelGroup>([](PanelGroup& g) { g.alpha = 0; });
  Picture(Filling(panel, "Backdrop"), "", backdrop, true);
  return panel;
}

}  // namespace ui_parts
