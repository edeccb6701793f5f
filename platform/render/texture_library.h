// TextureLibrary: GL textures by name for sprites and materials. A name is a built-in
// procedural image or a PNG file "<name>.png" in one of the asset folders; an unknown name
// is logged once and drawn plain white (so the element keeps its colour).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/procedural_images.h"

namespace render {

struct Texture {
  unsigned id = 0;
  int width = 0, height = 0;
};

// Uploads RGBA pixels (bottom row first) to a new texture with mipmaps.
Texture UploadTexture(const RgbaImage& image, bool repeat);
void DeleteTexture(Texture& texture);

// Reads a PNG (or any format stb_image knows) into bottom-row-first RGBA; false with `error`.
bool LoadImageFile(const std::string& path, RgbaImage& out, std::string& error);

// True for names that are safe to look up as files: no absolute paths, no "..".
bool IsSafeAssetName(const std::string& name);

class TextureLibrary {
 public:
  TextureLibrary() = default;
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  // Folders searched, in order, for "<name>.png".
  void SetSearchFolders(std::vector<std::string> folders) { folders_ = std::move(folders); }

  const Texture& White();
  // Clamped at the edges (UI sprites).
  const Texture& Sprite(const std::string& name) { return Find(name, false); }
  // Repeating (material textures).
  const Texture& Material(const std::string& name) { return Find(name, true); }

 private:
  const Texture& Find(const std::string& name, bool repeat);

  std::vector<std::string> folders_;
  std::unordered_map<std::string, Texture> clamped_, repeating_;
};

}  // namespace render
