// Shapes as signed distances for the built-in pictures: the distance in pixels from a point to
// the shape's edge, negative inside. Union is the minimum, cutting out is the maximum with the
// negated cutter. Internal to the picture files of this folder.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/render/procedural_images.h"

namespace render::shape {

inline float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A rectangle of half extents hw x hh around (cx, cy), its corners rounded by `round`.
inline float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
  const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

// A stroke of width 2 * r from (ax, ay) to (bx, by) with round ends.
inline float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * h, py - dy * h) - r;
}

// A size x size picture, white with the coverage of a shape as alpha; `distance(x, y)` is
// sampled at pixel centres, so the edge is soft over one pixel.
template <class F>
RgbaImage WhiteCoverage(int size, F&& distance) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = distance(x + 0.5f, y + 0.5f);
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      uint8_t* p = img.At(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  }
  return img;
}

}  // namespace render::shape
