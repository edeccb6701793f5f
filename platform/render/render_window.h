// RenderWindow: the SDL window with its OpenGL 3.3 core context (loaded through libepoxy),
// resizable and high-DPI aware, and the back buffer read for screenshots.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace render {

struct WindowConfig {
  std::string title = "Cashlane";
  int width = 450, height = 800;  // screen points; portrait by default
  bool vsync = true;
  bool hidden = false;            // screenshots and benchmarks need no visible window
};

class RenderWindow {
 public:
  RenderWindow() = default;
  ~RenderWindow();
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;

  // True when SDL can reach a display; otherwise `reason` says why (no DISPLAY, ...).
  static bool DisplayAvailable(std::string& reason);

  // Creates the window and the context; false with a one-line `error` (and nothing left open).
  bool Open(const WindowConfig& config, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  Vec2 windowSize() const;    // screen points
  Vec2 drawableSize() const;  // pixels
  void Swap();
  // RGB pixels of the back buffer, top row first (as a PNG wants them). Read before Swap.
  std::vector<uint8_t> ReadBackBuffer(int& width, int& height) const;

  SDL_Window* sdl() const { return window_; }
  std::string glVersion() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
};

}  // namespace render
