// Procedural images: the sprites and material textures the game draws from code (a disc, a
// ring, a rounded panel, a checker, stripes), as RGBA pixels, bottom row first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, bottom row first

  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The built-in image of that name, or an empty image (width 0) when there is none.
// Names: "white", "circle", "ring", "rounded", "checker", "stripes", "gradient", and the icons
// of icon_images.h.
RgbaImage BuiltInImage(std::string_view name);

// Flips an image whose rows run top first (as PNG files store them) to bottom first.
void FlipRows(RgbaImage& image);

}  // namespace render
