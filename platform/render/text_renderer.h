// TextRenderer: text labels as cached GL textures, drawn with SDL_ttf from the DejaVu fonts.
// A label's text is rendered white once per (text, pixel size, weight, wrap width, alignment)
// and tinted when drawn, so a colour change or a fade costs nothing; entries not drawn for a
// few seconds are dropped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/render/texture_library.h"
#include "platform/ui/text_label.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

struct TextBlock {
  Texture texture;  // white text with alpha; width and height in pixels
};

class TextRenderer {
 public:
  // Glyph sizes are kept within these (asked-for sizes outside are clamped).
  static constexpr int kMinPixels = 4, kMaxPixels = 400;

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens DejaVuSans.ttf (and DejaVuSans-Bold.ttf when present) from `fontFolder`; false with a
  // one-line `error` when the regular font cannot be opened.
  bool Init(const std::string& fontFolder, std::string& error);
  bool ready() const { return !regularPath_.empty(); }

  // The block for a label at `pixelSize`, wrapped to `wrapWidth` pixels (<= 0: no wrapping).
  // Null for empty text or when no font is open.
  const TextBlock* Block(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  // Drops blocks unused for a while; call once per frame.
  void EndFrame();
  size_t cachedBlocks() const { return blocks_.size(); }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  bool Render(const std::string& text, TTF_Font* font, int wrapWidth, TextAlign align, TextBlock& out);

  struct Entry {
    TextBlock block;
    uint64_t lastUsed = 0;
  };
  std::string regularPath_, boldPath_;
  bool ttfStarted_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> blocks_;
  std::string key_;  // lookup key buffer
  uint64_t frame_ = 0;
};

}  // namespace render
