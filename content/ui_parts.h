// Small builders for the overlay's screens: placed elements, pictures, labels and buttons, in
// canvas units (720 x 1280, y up). Positions are offsets of the element's middle from its anchor.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/ui/text_label.h"

class SceneObject;
class Image;
class Button;
class PanelGroup;

namespace ui_parts {

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};

// An element with its middle at `position` from the `anchor` point of its parent.
SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                     bool active = true);
// An element that fills its parent.
SceneObject& Filling(SceneObject& parent, const std::string& name, bool active = true);
// A picture on `element`; only pictures marked `takesPointer` stop presses.
Image& Picture(SceneObject& element, const std::string& sprite, Color color, bool takesPointer = false);
// A label filling `element`.
TextLabel& Label(SceneObject& element, const std::string& text, float fontSize, Color color, bool bold = true,
                 TextAlign align = TextAlign::Center);
// Outlined letters on a dark plate fitted round the text (`platePadding` to spare on each side):
// readable over any ground or sky, and apart from whatever passes behind.
void StandOut(TextLabel& label, Vec2 platePadding);
// A rounded button with a label.
Button& LabelledButton(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                       Vec2 position, Vec2 size, Color color, Color textColor, float fontSize = 48);
// A full-screen panel: inactive, transparent, with a backdrop that stops presses from reaching
// the steering layer below.
SceneObject& Panel(SceneObject& overlay, const std::string& name, Color backdrop, PanelGroup*& group);

}  // namespace ui_parts
