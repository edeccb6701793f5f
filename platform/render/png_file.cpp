// PNG files: stb_image_write from Debian's prebuilt stb library.
#include "platform/render/png_file.h"

#include <stb_image_write.h>

namespace render {

// Writes tightly packed RGB rows after checking that both sizes are positive and the buffer holds
// width * height * 3 bytes; either failure fills error and returns false.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3) {
    error = "screenshot " + path + ": nothing to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "screenshot " + path + " cannot be written";
    return false;
  }
  return true;
}

}  // namespace render
