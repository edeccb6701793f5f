// UI geometry: the triangles of an image on the screen, in pixels (y up), with its fill:
// horizontal (origin 0 left, 1 right), vertical (0 bottom, 1 top) or radial (a full turn,
// clockwise from the origin: 0 bottom, 1 right, 2 top, 3 left).
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace render {

struct UiVertex {
  float x, y;        // pixels from the lower-left corner
  float u, v;        // texture coordinates, v = 0 at the bottom
  float r, g, b, a;  // premultiplied by nothing: straight alpha
};

// The part of the texture an image uses (the whole texture for our sprites).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Appends two triangles covering `rect`.
void AppendQuad(std::vector<UiVertex>& out, const Rect& rect, const UvRect& uv, Color color);
// Turns the vertices from index `first` on by `degrees` (counter-clockwise) about `pivot`, for
// an element tilted in its plane.
void RotateVertices(std::vector<UiVertex>& vertices, size_t first, Vec2 pivot, float degrees);

// Appends the visible part of an image filled by `amount` (0..1) with `method` from `origin`.
// FillMethod::None draws the whole rectangle; an amount of 0 draws nothing.
void AppendFilledImage(std::vector<UiVertex>& out, const Rect& rect, Color color, FillMethod method,
                       int origin, float amount);

// The largest rectangle of the sprite's aspect (width / height) centred in `rect`.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace render
