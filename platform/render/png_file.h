// PNG files: writing screenshots (RGB rows, top row first) with stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& error);

}  // namespace render
