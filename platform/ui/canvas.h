// Canvas: the root of a UI tree. The game's portrait design (the reference resolution) is kept
// whole on every screen shape: the view, where the 3D scene and the screen canvases are drawn,
// spans the design's width; a screen wider than the design shows it pillarboxed in the middle
// (the sides are background), a taller one gives the screen canvases more height, so that the
// interface keeps to the screen's top and bottom edges. Canvas units map to pixels by one
// factor. A world canvas is drawn in the 3D scene at its object, facing the camera (floating
// texts, signs), and never takes the pointer.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{720, 1280};
  int sortOrder = 0;  // screen canvases with a higher order draw over and take input first

  // World space: one canvas unit is `worldUnitsPerUnit` world units, times the object's world
  // scale, so scaling the object scales the whole sign (its own RectTransform then keeps its
  // size in canvas units). The point of the tree that sits at the object is the pivot of the
  // object's RectTransform, or the centre of the reference rectangle when it has none.
  bool worldSpace = false;
  float worldUnitsPerUnit = 0.01f;
  // A world canvas that comes so near that it is taller on screen than this share of the view's
  // height fades out, gone at one and a half times it (a sign passing the camera never fills the
  // view); 0: it never fades.
  float fadeAboveScreenShare = 0;

  // For a world canvas: the canvas point that sits at the object, and where a canvas point
  // lands in the world on a sign spanned by the unit directions `right` and `up` (the camera's).
  Vec2 WorldAnchor() const;
  Vec3 WorldPoint(Vec2 units, Vec3 right, Vec3 up) const;
  // World units per canvas unit along the sign's right and up, with the object's scale.
  Vec2 WorldScale() const;

  // The screen in pixels; set by the window (or the headless runner: the reference size).
  static void SetScreenSize(Vec2 pixels);
  static Vec2 ScreenSize();
  // The view on a screen of that size, in whole pixels from its lower-left corner: the whole
  // screen, or its middle at the design's aspect on a screen wider than the design.
  static Rect ViewRectOn(Vec2 screenPixels);
  static Rect ViewRect();  // on the current screen
  // A screen canvas's size in canvas units: the reference width, and at least its height.
  static Vec2 Size();
  // Pixels per canvas unit, the view's offset on the screen, and the mapping both ways.
  static float Scale();
  static Vec2 Offset();  // pixel position of the canvas's lower-left corner
  static Vec2 ScreenToCanvas(Vec2 pixels);
  static Vec2 CanvasToScreen(Vec2 units);
};
