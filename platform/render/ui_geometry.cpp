// UI geometry: quads, linear fills and the radial fill's fan.
#include "platform/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"

namespace render {
namespace {

// Appends textured, coloured triangles for UI rectangles to a caller's vertex list.
// AppendFilledImage picks the shape: whole and linear fills become one quad through AppendQuad,
// radial fills a fan through AppendRadial. RotateVertices turns everything from a given index on,
// so a caller that wants to rotate one element notes the list's size before appending it.
// FitAspect works on the rectangle alone, before any vertices exist.
UiVertex Vertex(float x, float y, float u, float v, Color c) { return UiVertex{x, y, u, v, c.r, c.g, c.b, c.a}; }

// A point of the rectangle given in its own -1..1 square, with texture coordinates to match.
UiVertex SquarePoint(const Rect& rect, float sx, float sy, Color c) {
  const float u = (sx + 1) * 0.5f, v = (sy + 1) * 0.5f;
  return Vertex(rect.x + rect.width * u, rect.y + rect.height * v, u, v, c);
}

void AppendRadial(std::vector<UiVertex>& out, const Rect& rect, Color color, int origin, float amount) {
  // Direction of the origin in the square, and the clockwise turn that follows it.
  static constexpr float kStart[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // Origins 0 to 3 are the middles of the bottom, right, top and left edges; values outside are
  // clamped to the nearest.
  const float* start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2 * math::kPi;
  auto boundary = [start](float angle) {
    // Clockwise on a y-up screen is a negative mathematical angle.
    const float c = std::cos(-angle), s = std::sin(-angle);
    // Rotates the start direction: from the bottom (0, -1), a quarter turn gives (-1, 0), the
    // middle of the left edge.
    const float dx = start[0] * c - start[1] * s, dy = start[0] * s + start[1] * c;
    // Dividing by the larger component pushes the direction out to the square's edge, so (0.71,
    // 0.71) becomes (1, 1). For a unit vector that component is at least about 0.7, never zero.
    const float m = std::max(std::abs(dx), std::abs(dy));
    return Vec2{dx / m, dy / m};
  };
  // The fan's rim: the start, every corner passed, the end. Corners lie at odd multiples of
  // 45 degrees from an edge's middle.
  float angles[6] = {0.0f};
  size_t count = 1;
  for (int k = 0; k < 4; ++k) {
    const float corner = (2 * k + 1) * math::kPi / 4;
    // Half a fill sweeps 180 degrees and passes the corners at 45 and 135, giving the rim 0, 45,
    // 135, 180 and three triangles. With all four corners passed, the rim uses all six slots.
    if (corner < sweep) angles[count++] = corner;
  }
  angles[count++] = sweep;
  const UiVertex centre = SquarePoint(rect, 0, 0, color);
  for (size_t i = 0; i + 1 < count; ++i) {
    const Vec2 a = boundary(angles[i]), b = boundary(angles[i + 1]);
    out.push_back(centre);
    out.push_back(SquarePoint(rect, a.x, a.y, color));
    out.push_back(SquarePoint(rect, b.x, b.y, color));
  }
}

}  // namespace

void AppendQuad(std::vector<UiVertex>& out, const Rect& rect, const UvRect& uv, Color color) {
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  const UiVertex a = Vertex(x0, y0, uv.u0, uv.v0, color), b = Vertex(x1, y0, uv.u1, uv.v0, color);
  const UiVertex c = Vertex(x1, y1, uv.u1, uv.v1, color), d = Vertex(x0, y1, uv.u0, uv.v1, color);
  out.insert(out.end(), {a, b, c, a, c, d});
}

void RotateVertices(std::vector<UiVertex>& vertices, size_t first, Vec2 pivot, float degrees) {
  if (degrees == 0) return;
  const float radians = degrees * math::kDegToRad;
  const float c = std::cos(radians), s = std::sin(radians);
  for (size_t i = first; i < vertices.size(); ++i) {
    // Both offsets are read before either coordinate is written, as the new y also needs the old
    // x. Positive degrees turn counterclockwise with y up.
    const float x = vertices[i].x - pivot.x, y = vertices[i].y - pivot.y;
    vertices[i].x = pivot.x + x * c - y * s;
    vertices[i].y = pivot.y + x * s + y * c;
  }
}

void AppendFilledImage(std::vector<UiVertex>& out, const Rect& rect, Color color, FillMethod method,
                       int origin, float amount) {
  // Without a fill method the amount is ignored, so even 0 draws the whole image.
  if (method == FillMethod::None) {
    AppendQuad(out, rect, UvRect{}, color);
    return;
  }
  const float f = std::clamp(amount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  switch (method) {
    case FillMethod::Horizontal: {
      Rect part = rect;
      part.width = rect.width * f;
      // The texture is cut off, not squeezed: a width of 200 at 0.25 draws 50 pixels with u from 0
      // to 0.25.
      UvRect uv{0, 0, f, 1};
      // Origin 1 fills from the right: the same 50 pixels start 150 in, with u from 0.75 to 1.
      // Other values fill from the left.
      if (origin == 1) {
        part.x = rect.x + rect.width - part.width;
        uv = UvRect{1 - f, 0, 1, 1};
      }
      AppendQuad(out, part, uv, color);
      return;
    }
    case FillMethod::Vertical: {
      Rect part = rect;
      part.height = rect.height * f;
      UvRect uv{0, 0, 1, f};
      // Origin 1 keeps the part at the high-y edge; other values grow from rect.y.
      if (origin == 1) {
        part.y = rect.y + rect.height - part.height;
        uv = UvRect{0, 1 - f, 1, 1};
      }
      AppendQuad(out, part, uv, color);
      return;
    }
    case FillMethod::Radial360:
      AppendRadial(out, rect, color, origin, f);
      return;
    case FillMethod::None:
      return;
  }
}

Rect FitAspect(const Rect& rect, float aspect) {
  // A shape without a usable ratio comes back unchanged, which also keeps the divisions below away
  // from zero.
  if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  Rect r = rect;
  // A 200 x 100 rectangle at aspect 1 is too wide and becomes 100 x 100, moved 50 in; a 100 x 200
  // one at aspect 2 becomes 100 x 50, moved 75 in y.
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x = rect.x + (rect.width - r.width) * 0.5f;
  } else {
    r.height = rect.width / aspect;
    r.y = rect.y + (rect.height - r.height) * 0.5f;
  }
  return r;
}

}  // namespace render
