// TextRenderer: SDL_ttf lines composed into one texture per label text.
#include "platform/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/text_layout.h"

namespace render {
namespace {

// Turns label text into white textures and keeps them for reuse. Block looks a label up by a key
// made of its text and layout values; on a miss it gets a font from Font, and Render wraps,
// rasterises, composes and uploads the lines. Init must succeed first, since Block returns null
// until regularPath_ is set. Block stamps the entries it returns with frame_, and EndFrame
// advances that counter and drops entries left unstamped for more than this many frames.
constexpr uint64_t kKeepFrames = 300;  // about five seconds at 60 frames per second

}  // namespace

// Fonts have to be closed before TTF_Quit, and deleting the textures needs the GL context to be
// current still.
TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : blocks_) DeleteTexture(entry.block.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(const std::string& fontFolder, std::string& error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("text: SDL_ttf cannot start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  const std::string regular = fontFolder + "/DejaVuSans.ttf";
  // Opened only to prove that the file can be used; Font opens the sizes that are really needed,
  // on demand.
  TTF_Font* probe = TTF_OpenFont(regular.c_str(), 16);
  if (!probe) {
    error = "text: font " + regular + " cannot be opened (" + TTF_GetError() + "); labels are not drawn";
    return false;
  }
  TTF_CloseFont(probe);
  // This makes ready() true, so it waits until the probe has succeeded.
  regularPath_ = regular;
  const std::string bold = fontFolder + "/DejaVuSans-Bold.ttf";
  if (TTF_Font* b = TTF_OpenFont(bold.c_str(), 16)) {
    TTF_CloseFont(b);
    boldPath_ = bold;
  } else {
    Log::Warning("render: bold font " + bold + " cannot be opened; bold labels use the regular font");
    boldPath_ = regular;
  }
  return true;
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  if (!font) Log::Error(std::string("render: font cannot be opened at size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
  // A failed open is stored as null too, so it is logged once per size and weight and not tried
  // again.
  fonts_.emplace(key, font);
  return font;
}

const TextBlock* TextRenderer::Block(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                     TextAlign align) {
  if (text.empty() || !ready()) return nullptr;
  // Clamping before the key is built lets sizes such as 500 and 1000 share the one entry for 400.
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  // The key is built in a kept buffer, so looking up a cached block costs no heap work.
  std::string& key = key_;
  key.assign(text);
  // The separator keeps digits at the end of the text apart from the size. "Go" at size 20 with
  // wrap width 0 gives "Go", the separator, "20,0,", then the alignment number, a comma and the
  // weight letter.
  key += '\x1f';
  char number[16];
  for (const int n : {pixelSize, wrapWidth, static_cast<int>(align)}) {
    const auto end = std::to_chars(number, number + sizeof number, n).ptr;
    key.append(number, end);
    key += ',';
  }
  key += bold ? 'b' : 'r';
  if (auto it = blocks_.find(key); it != blocks_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.block;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  Entry entry;
  entry.lastUsed = frame_;
  if (!Render(text, font, wrapWidth, align, entry.block)) return nullptr;
  // The map keeps its own copy of the key. Its elements stay in place when it grows, so the
  // pointer holds until EndFrame drops the entry.
  return &blocks_.emplace(key, entry).first->second.block;
}

bool TextRenderer::Render(const std::string& text, TTF_Font* font, int wrapWidth, TextAlign align, TextBlock& out) {
  const MeasureText measure = [font](std::string_view run) {
    if (run.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(run).c_str(), &w, &h);
    return w;
  };
  const std::vector<std::string> lines = WrapText(text, wrapWidth, measure);
  const int lineSkip = std::max(TTF_FontLineSkip(font), 1);
  // The last line takes the full font height and each line before it one skip: height 20, skip 24
  // and three lines give 20 + 48 = 68. WrapText returns at least one line, so the subtraction
  // cannot wrap around.
  const int height = std::max(TTF_FontHeight(font), 1) + lineSkip * static_cast<int>(lines.size() - 1);

  std::vector<SDL_Surface*> rendered;
  // Starting at 1 keeps the texture from having zero width when no line yields a surface.
  int width = 1;
  for (const std::string& line : lines) {
    SDL_Surface* s = nullptr;
    if (!line.empty()) {
      if (SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        // RGBA32 means the byte order R, G, B, A on any machine, so p[3] below is the alpha.
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
      }
    }
    if (s) width = std::max(width, s->w);
    // Nulls are kept for blank lines, because the index sets a line's vertical position.
    rendered.push_back(s);
  }

  // Compose top line first into a bottom-row-first image, each line aligned in the block.
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    int x0 = 0;
    if (align == TextAlign::Center) x0 = (width - s->w) / 2;
    if (align == TextAlign::Right) x0 = width - s->w;
    const int top = static_cast<int>(i) * lineSkip;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const int row = top + y;
      if (row >= height) break;
      const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
      for (int x = 0; x < s->w && x0 + x < width; ++x) {
        // Flips the rows: at height 68, row 0 from the top lands in image row 67.
        uint8_t* dst = image.At(x0 + x, height - 1 - row);
        const uint8_t* p = src + x * 4;
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = std::max(dst[3], p[3]);  // glyphs of neighbouring lines may overlap a little
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  out.texture = UploadTexture(image, false);
  return true;
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    // A block last used at frame 10 survives while frame_ is at most 310 and goes when it reaches
    // 311.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      DeleteTexture(it->second.block.texture);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
