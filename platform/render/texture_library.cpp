// TextureLibrary: built-in images first, then PNG files, uploaded once and kept.
#include "platform/render/texture_library.h"

#include "platform/render/gl_api.h"
#include <stb_image.h>

#include <cstring>

#include "platform/log/log.h"
#include "platform/render/gl_check.h"

namespace render {

// Finds images by name and turns them into mipmapped GL textures that live as long as the library.
// Find looks in the table for the wanted wrap mode, then among the built-in images, then in the
// folders, and falls back to white; the result is uploaded and cached. A first lookup therefore
// needs a current GL context and changes the bound texture.
Texture UploadTexture(const RgbaImage& image, bool repeat) {
  Texture t;
  t.width = image.width;
  t.height = image.height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GL_CHECK("UploadTexture");
  return t;
}

// Resetting the struct makes a second call on it harmless.
void DeleteTexture(Texture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  texture = {};
}

bool LoadImageFile(const std::string& path, RgbaImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which the size computed below relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = path + ": " + (reason ? reason : "cannot be read");
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  FlipRows(out);
  return true;
}

// Subfolders such as "ui/button" pass; any ".." is refused, even inside a name like "a..b".
bool IsSafeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

TextureLibrary::~TextureLibrary() {
  for (auto* table : {&clamped_, &repeating_}) {
    for (auto& [name, texture] : *table) DeleteTexture(texture);
  }
}

const Texture& TextureLibrary::White() { return Find("white", false); }

// Wrap mode belongs to the texture object, so a name used both ways is uploaded twice. The
// returned reference survives later insertions, since unordered_map does not move its elements.
const Texture& TextureLibrary::Find(const std::string& name, bool repeat) {
  auto& table = repeat ? repeating_ : clamped_;
  if (auto it = table.find(name); it != table.end()) return it->second;

  RgbaImage image = BuiltInImage(name);
  if (image.width == 0 && IsSafeAssetName(name)) {
    std::string error;
    for (const std::string& folder : folders_) {
      if (LoadImageFile(folder + "/" + name + ".png", image, error)) break;
    }
  }
  if (image.width == 0) {
    Log::Warning("render: no image named \"" + name + "\" (built in or a .png in the asset folders); drawn plain");
    image = BuiltInImage("white");
  }
  // The white fallback is cached under the missing name too, so later lookups neither search the
  // folders nor log again.
  return table.emplace(name, UploadTexture(image, repeat)).first->second;
}

}  // namespace render
