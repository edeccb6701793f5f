// Procedural images: white shapes with soft edges (tinted by the image colour when drawn) and
// grey patterns for materials.
#include "platform/render/procedural_images.h"

#include "platform/render/distance_shapes.h"
#include "platform/render/icon_images.h"
#include "platform/render/reward_images.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Picks an image by name and builds it in one of two ways: shapes pass a distance function to
// shape::WhiteCoverage, while patterns and the gradient fill a zeroed, fully transparent buffer
// pixel by pixel. Names not matched here go to IconImage, then to RewardImage, whose result is
// returned as it is.
RgbaImage Blank(int w, int h) {
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}

RgbaImage Pattern(int size, uint8_t light, uint8_t dark, bool checker) {
  RgbaImage img = Blank(size, size);
  // Eight cells per side, so size must be at least 8 to keep the divisor above zero. At 64 a cell
  // is 8 pixels: in the checker (8, 0) is dark and (8, 8) light, while stripes ignore y.
  const int cell = size / 8;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool on = checker ? ((x / cell + y / cell) % 2 == 0) : ((x / cell) % 2 == 0);
      uint8_t* p = img.At(x, y);
      p[0] = p[1] = p[2] = on ? light : dark;
      p[3] = 255;
    }
  }
  return img;
}

}  // namespace

RgbaImage BuiltInImage(std::string_view name) {
  constexpr int kSize = 64;
  constexpr float kHalf = kSize * 0.5f;
  if (name == "white") {
    RgbaImage img = Blank(1, 1);
    std::fill(img.pixels.begin(), img.pixels.end(), 255);
    return img;
  }
  if (name == "circle") {
    return shape::WhiteCoverage(kSize, [](float x, float y) { return std::hypot(x - kHalf, y - kHalf) - (kHalf - 1); });
  }
  if (name == "ring") {
    return shape::WhiteCoverage(kSize, [](float x, float y) {
      // Centre line at radius 26 and half width 5, so the ring spans radii 21 to 31.
      return std::abs(std::hypot(x - kHalf, y - kHalf) - (kHalf - 6)) - 5;
    });
  }
  if (name == "rounded") {
    constexpr float kRadius = 16;
    return shape::WhiteCoverage(kSize, [](float x, float y) {
      // Folds all four corners into one: the distance is zero up to 16 pixels from the centre on
      // each axis, then grows, and the radius of 15 puts the edge at 31.
      const float qx = std::max(std::abs(x - kHalf) - (kHalf - kRadius), 0.0f);
      const float qy = std::max(std::abs(y - kHalf) - (kHalf - kRadius), 0.0f);
      return std::hypot(qx, qy) - (kRadius - 1);
    });
  }
  if (name == "checker") return Pattern(kSize, 235, 190, true);
  if (name == "stripes") return Pattern(kSize, 235, 190, false);
  if (name == "gradient") {
    RgbaImage img = Blank(1, kSize);
    for (int y = 0; y < kSize; ++y) {
      uint8_t* p = img.At(0, y);
      p[0] = p[1] = p[2] = 255;
      // Multiplying before dividing keeps the integer ramp: row 0 gives 0, row 32 gives 129 and
      // row 63 gives 255.
      p[3] = static_cast<uint8_t>(255 * y / (kSize - 1));
    }
    return img;
  }
  if (RgbaImage icon = IconImage(name); icon.width > 0) return icon;
  return RewardImage(name);
}

void FlipRows(RgbaImage& image) {
  const size_t row = static_cast<size_t>(image.width) * 4;
  // Stops at half height, since going on would swap the rows back; with 5 rows the middle one
  // stays put.
  for (int y = 0; y < image.height / 2; ++y) {
    std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                     image.pixels.begin() + (image.height - 1 - y) * row);
  }
}

}  // namespace render
