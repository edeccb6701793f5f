// Reward images from signed distances (negative inside, pixels of a 128-pixel square, y up),
// painted in layers from the back: each layer covers what is below by its coverage.
#include "platform/render/reward_images.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/distance_shapes.h"

namespace render {
namespace {

using math::kPi;
using shape::Box;
using shape::Circle;
using shape::Segment;

// Paints small RGBA pictures by evaluating distance functions at every pixel centre. RewardImage
// picks a drawing function by name; that function stacks layers on a Painter, back to front, and
// moves the finished image out. Shapes are combined by arithmetic on distances: min joins two
// shapes, max keeps their overlap, and abs(d) - w turns an outline into a band 2w wide. All
// coordinates are written for this 128-pixel square, so another size would need every shape
// rescaled.
constexpr int kSize = 128;

// Approximates the distance: k is 1 on the outline, and (k - 1) is scaled by the shorter radius.
// With radii 9 and 5, a point one pixel beyond the short end gives (6/5 - 1) * 5 = 1, but one
// pixel beyond the long end gives only 0.56, so the soft edge is wider there. Both radii must be
// non-zero.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
  return (k - 1) * std::min(rx, ry);
}

class Painter {
 public:
  Painter() {
    image_.width = image_.height = kSize;
    // Starts fully transparent, so whatever no layer covers stays see-through.
    image_.pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  }
  // Paints `color` where `distance` is negative, with a soft one-pixel edge.
  void Layer(Color color, const std::function<float(float, float)>& distance) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Sampled at the pixel centre: a distance of -0.5 or less gives full cover, 0 gives half,
        // and 0.5 or more gives none. The colour's alpha then scales the result.
        const float cover = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * color.a;
        if (cover <= 0) continue;
        uint8_t* p = image_.At(x, y);
        const float below = p[3] / 255.0f;
        const float a = cover + below * (1 - cover);
        const float c[3] = {color.r, color.g, color.b};
        for (int i = 0; i < 3; ++i) {
          // Colours are stored without alpha multiplied in, hence the division by the combined
          // alpha. Half cover over an empty pixel gives c * 0.5 / 0.5 = c, so edges keep their
          // full colour and only alpha drops. The floor of 1e-6 guards the division.
          const float mixed = (c[i] * cover + p[i] / 255.0f * below * (1 - cover)) / std::max(a, 1e-6f);
          p[i] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
        }
        p[3] = static_cast<uint8_t>(std::lround(a * 255));
      }
    }
  }
  // Moves the pixels out, so the painter must not be painted on afterwards.
  RgbaImage Take() { return std::move(image_); }

 private:
  RgbaImage image_;
};

RgbaImage Coin() {
  Painter p;
  p.Layer({0.72f, 0.47f, 0.06f, 1}, [](float x, float y) { return Circle(x, y, 64, 62, 60); });
  // The face is smaller and sits higher than the disc below: both reach y = 122 at the top, but at
  // the bottom the disc starts at 2 and the face at 10, which leaves a thick lower rim.
  p.Layer({0.99f, 0.80f, 0.20f, 1}, [](float x, float y) { return Circle(x, y, 64, 66, 56); });
  p.Layer({0.93f, 0.66f, 0.12f, 1}, [](float x, float y) { return std::abs(Circle(x, y, 64, 66, 42)) - 3; });
  // A dollar sign: an S of two open rings and a bar.
  p.Layer({0.80f, 0.52f, 0.05f, 1}, [](float x, float y) {
    // The large distance cuts a quarter out of each ring: lower right from the top one, upper left
    // from the bottom one. The rings meet at y = 65 (76 - 11 and 54 + 11), so what remains joins
    // into an S.
    const float top = (x > 64 && y < 76) ? 1e3f : std::abs(Circle(x, y, 64, 76, 11)) - 4.5f;
    const float bottom = (x < 64 && y > 54) ? 1e3f : std::abs(Circle(x, y, 64, 54, 11)) - 4.5f;
    return std::min({top, bottom, Segment(x, y, 64, 36, 64, 94, 3.5f)});
  });
  p.Layer({1, 0.97f, 0.8f, 0.8f}, [](float x, float y) { return Ellipse(x, y, 44, 92, 9, 5); });
  return p.Take();
}

RgbaImage Lock() {
  Painter p;
  p.Layer({0.82f, 0.84f, 0.9f, 1}, [](float x, float y) {
    const float shackle = std::abs(Circle(x, y, 64, 76, 24)) - 7;
    return std::max(shackle, 76 - y);  // only the upper half of the ring
  });
  p.Layer({0.82f, 0.84f, 0.9f, 1}, [](float x, float y) {
    // The legs stand at 64 - 24 and 64 + 24, under the ends of the half ring, and carry its edges
    // on downwards.
    return std::min(Segment(x, y, 40, 76, 40, 62, 7), Segment(x, y, 88, 76, 88, 62, 7));
  });
  p.Layer({0.98f, 0.77f, 0.2f, 1}, [](float x, float y) { return Box(x, y, 64, 44, 38, 30, 8); });
  p.Layer({0.35f, 0.22f, 0.05f, 1}, [](float x, float y) {
    return std::min(Circle(x, y, 64, 50, 7), Segment(x, y, 64, 48, 64, 30, 4));
  });
  return p.Take();
}

RgbaImage Rays() {
  Painter p;
  p.Layer({1, 1, 1, 1}, [](float x, float y) {
    // The angle runs from -pi to pi; adding two pi keeps fmod's result from going negative. Each
    // sector of pi / 6 holds a ray reaching 0.11 radians to either side of its middle, and
    // multiplying by r turns that angle into pixels.
    const float angle = std::atan2(y - 64, x - 64);
    const float r = std::hypot(x - 64, y - 64);
    // Twelve wedges that fade out towards the edge.
    const float wedge = std::abs(std::fmod(angle + kPi * 2, kPi / 6) - kPi / 12) * r - r * 0.11f;
    return std::max(wedge, r - 62);
  });
  return p.Take();
}

RgbaImage Video() {
  Painter p;
  p.Layer({1, 1, 1, 1}, [](float x, float y) { return Box(x, y, 56, 64, 40, 30, 10); });
  // The half height grows from 10 at x = 96 to 33.4 at x = 122, so the flap widens away from the
  // body.
  p.Layer({1, 1, 1, 1}, [](float x, float y) {
    // The camera's lens flap on the right.
    return std::max({std::abs(y - 64) - (10 + (x - 96) * 0.9f), 92 - x, x - 122});
  });
  // Half the height is 16 at the left edge, x = 44, and shrinks by half a pixel per pixel, so the
  // tip lies at x = 76.
  p.Layer({0.16f, 0.55f, 0.24f, 1}, [](float x, float y) {
    // A play triangle.
    return std::max({44 - x, (x - 44) * 0.5f + std::abs(y - 64) - 16});
  });
  return p.Take();
}

RgbaImage Frame() {
  Painter p;
  // Taking abs hollows the box into a band 10 pixels wide; its middle stays transparent.
  p.Layer({1, 1, 1, 1}, [](float x, float y) { return std::abs(Box(x, y, 64, 64, 58, 58, 18)) - 5; });
  return p.Take();
}

// A triangle given counter-clockwise: the largest signed distance to its three edge lines.
float Triangle(float x, float y, Vec2 a, Vec2 b, Vec2 c) {
  const auto edge = [x, y](Vec2 p, Vec2 q) {
    const float dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
    return ((x - p.x) * dy - (y - p.y) * dx) / len;  // positive on the right of p->q: outside
  };
  // A point is inside only when it is left of all three edges. Corners listed clockwise would flip
  // every sign and paint nothing, and two equal corners would divide by zero.
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

RgbaImage Restart() {
  Painter p;
  p.Layer({1, 1, 1, 1}, [](float x, float y) {
    // Most of a ring, open at the upper right, with an arrowhead pointing down at its end.
    const float angle = std::atan2(y - 64, x - 64);
    // The gap spans about 11 to 74 degrees, counter-clockwise from the right. The arrowhead covers
    // the end at 11 degrees.
    const float ring = (angle > 0.2f && angle < 1.3f) ? 1e3f : std::abs(Circle(x, y, 64, 64, 34)) - 8;
    return std::min(ring, Triangle(x, y, {82, 74}, {98, 50}, {116, 74}));
  });
  return p.Take();
}

RgbaImage Silhouette() {
  Painter p;
  p.Layer({0.55f, 0.58f, 0.66f, 1}, [](float x, float y) { return Circle(x, y, 64, 64, 62); });
  p.Layer({0.42f, 0.45f, 0.52f, 1}, [](float x, float y) {
    // The shoulders are cut to the disc, or they would spill past its lower edge.
    return std::min(Ellipse(x, y, 64, 72, 26, 30), std::max(Ellipse(x, y, 64, 6, 46, 40), Circle(x, y, 64, 64, 62)));
  });
  return p.Take();
}

// Layer order makes the head: the first hair layer lies behind the face, and the second crosses
// the forehead. The fringe keeps only the part of its ellipse above y = 82, while the face reaches
// up to 96. Eyes and mouth come last.
RgbaImage Portrait(Color hair, Color skin, Color accent) {
  Painter p;
  p.Layer({0.93f, 0.95f, 1, 1}, [](float x, float y) { return Circle(x, y, 64, 64, 62); });
  p.Layer(accent, [](float x, float y) { return std::max(Ellipse(x, y, 64, 6, 46, 40), Circle(x, y, 64, 64, 62)); });
  p.Layer(hair, [](float x, float y) { return std::min(Ellipse(x, y, 64, 70, 36, 42), Box(x, y, 64, 50, 34, 22, 12)); });
  p.Layer(skin, [](float x, float y) { return Ellipse(x, y, 64, 66, 26, 30); });
  p.Layer(hair, [](float x, float y) { return std::max(Ellipse(x, y, 64, 90, 32, 18), 82 - y); });
  const Color eye{0.15f, 0.12f, 0.12f, 1};
  p.Layer(eye, [](float x, float y) { return std::min(Circle(x, y, 54, 68, 3.5f), Circle(x, y, 74, 68, 3.5f)); });
  // Only the lower half of the ellipse is kept, which makes a smile.
  p.Layer({0.8f, 0.3f, 0.3f, 1}, [](float x, float y) { return std::max(Ellipse(x, y, 64, 54, 9, 5), y - 54); });
  return p.Take();
}

}  // namespace

// Matches names exactly and paints anew on each call. A portrait has seven layers of 16384 pixels,
// about 115000 distance evaluations, so callers do well to keep the result.
RgbaImage RewardImage(std::string_view name) {
  if (name == "coin") return Coin();
  if (name == "lock") return Lock();
  if (name == "rays") return Rays();
  if (name == "video") return Video();
  if (name == "frame") return Frame();
  if (name == "restart") return Restart();
  if (name == "silhouette") return Silhouette();
  if (name == "skin_blonde") return Portrait({0.96f, 0.82f, 0.42f, 1}, {0.98f, 0.82f, 0.7f, 1}, {0.25f, 0.6f, 0.85f, 1});
  if (name == "skin_red") return Portrait({0.8f, 0.25f, 0.12f, 1}, {0.97f, 0.8f, 0.68f, 1}, {0.3f, 0.7f, 0.35f, 1});
  if (name == "skin_dark") return Portrait({0.12f, 0.1f, 0.1f, 1}, {0.55f, 0.38f, 0.27f, 1}, {0.85f, 0.3f, 0.45f, 1});
  return {};
}

}  // namespace render
