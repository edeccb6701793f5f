// Icon images from signed distances: negative inside a shape, in pixels of a 128-pixel square
// with y up; union is the minimum, cutting out is the maximum with the negated cutter.
#include "platform/render/icon_images.h"

#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"
#include "platform/render/distance_shapes.h"

namespace render {
namespace {

using math::kPi;
using shape::Box;
using shape::Circle;
using shape::Segment;

constexpr int kSize = 128;

// A ring around (cx, cy) of radius r and half width w, only where the angle from +x lies
// within +-halfAngle (radians).
float Arc(float x, float y, float cx, float cy, float r, float w, float halfAngle) {
  const float angle = std::atan2(y - cy, x - cx);
  const float ring = std::abs(std::hypot(x - cx, y - cy) - r) - w;
  if (std::abs(angle) <= halfAngle) return ring;
  const float ex = cx + r * std::cos(halfAngle), ey = cy + r * std::sin(halfAngle);
  return std::min(std::hypot(x - ex, y - ey), std::hypot(x - ex, y - (2 * cy - ey))) - w;
}

float Speaker(float x, float y) {
  const float body = Box(x, y, 30, 64, 12, 16, 3);
  // The cone widens to the right: inside where |y - 64| < 16 + (x - 40) * 1.1 between x 36 and 64.
  const float coneHalf = 16 + (x - 38) * 1.1f;
  const float cone = std::max({std::abs(y - 64) - coneHalf, 38 - x, x - 64});
  return std::min(body, cone * 0.7f);
}

float Cross(float x, float y, float cx, float cy, float s, float r) {
  return std::min(Segment(x, y, cx - s, cy - s, cx + s, cy + s, r), Segment(x, y, cx - s, cy + s, cx + s, cy - s, r));
}

float Phone(float x, float y) {
  const float outer = Box(x, y, 64, 64, 22, 38, 8);
  const float screen = Box(x, y, 64, 68, 14, 26, 3);
  const float button = Circle(x, y, 64, 34, 3.5f);
  return std::max(outer, -std::min(screen, button));
}

float ShakeMarks(float x, float y) {
  float d = 1e9f;
  for (float side : {-1.0f, 1.0f}) {
    // Two zigzag strokes on each side of the phone.
    const float bx = 64 + side * 34;
    d = std::min(d, Segment(x, y, bx, 82, bx + side * 6, 72, 3));
    d = std::min(d, Segment(x, y, bx + side * 6, 72, bx, 62, 3));
    d = std::min(d, Segment(x, y, bx, 62, bx + side * 6, 52, 3));
    d = std::min(d, Segment(x, y, bx + side * 6, 52, bx, 42, 3));
  }
  return d;
}

float Gear(float x, float y) {
  const float angle = std::atan2(y - 64, x - 64);
  const float radius = std::hypot(x - 64, y - 64);
  // Eight teeth: the outline swings between 40 and 52 with flat-topped teeth.
  const float tooth = std::clamp(std::cos(angle * 8) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
  const float outline = radius - (42 + 12 * tooth);
  return std::max(outline, -(Circle(x, y, 64, 64, 18)));
}

float Hand(float x, float y) {
  const float palm = Box(x, y, 66, 40, 24, 22, 10);
  const float index = Segment(x, y, 54, 56, 54, 112, 9);
  float fingers = 1e9f;
  for (float fx : {68.0f, 80.0f, 90.0f}) fingers = std::min(fingers, Segment(x, y, fx, 50, fx, 70, 7));
  const float thumb = Segment(x, y, 44, 40, 30, 62, 8);
  return std::min({palm, index, fingers, thumb});
}

template <class F>
RgbaImage Draw(F&& distance) {
  return shape::WhiteCoverage(kSize, distance);
}

}  // namespace

RgbaImage IconImage(std::string_view name) {
  if (name == "icon_sound_on") {
    return Draw([](float x, float y) {
      const float waves = std::min(Arc(x, y, 62, 64, 22, 4, kPi / 4), Arc(x, y, 62, 64, 40, 4, kPi / 4));
      return std::min(Speaker(x, y), waves);
    });
  }
  if (name == "icon_sound_off") {
    return Draw([](float x, float y) { return std::min(Speaker(x, y), Cross(x, y, 92, 64, 14, 5)); });
  }
  if (name == "icon_vibration_on") {
    return Draw([](float x, float y) { return std::min(Phone(x, y), ShakeMarks(x, y)); });
  }
  if (name == "icon_vibration_off") {
    return Draw([](float x, float y) {
      const float slash = Segment(x, y, 26, 18, 102, 110, 5);
      const float gap = Segment(x, y, 26, 18, 102, 110, 11);
      return std::min(std::max(Phone(x, y), -gap), slash);  // the slash cuts a gap through the phone
    });
  }
  if (name == "icon_settings") return Draw(Gear);
  if (name == "hand") return Draw(Hand);
  return {};
}

}  // namespace render
