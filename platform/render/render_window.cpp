// RenderWindow: SDL video start-up, GL attributes, context and swap control.
#include "platform/render/render_window.h"

#include "platform/render/gl_api.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/render/gl_check.h"

namespace render {

RenderWindow::~RenderWindow() { Close(); }

bool RenderWindow::DisplayAvailable(std::string& reason) {
#if defined(CASHLANE_GLES)
  (void)reason;
  return true;  // the page's canvas; a browser without WebGL2 is told so by the page
#endif
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool named = asked && *asked;
  // Nothing to connect to: say so before SDL's probing prints its own complaints. (A console
  // without X11 or Wayland can still be used by naming the driver, e.g. SDL_VIDEODRIVER=kmsdrm.)
  if (!named && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that draw nowhere a player could see; they
  // count only when asked for by name (SDL_VIDEODRIVER).
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (invisible && !named) {
    reason = "no X11 or Wayland display to open a window on";
    return false;
  }
  return true;
}

bool RenderWindow::Open(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
#if defined(CASHLANE_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#if defined(CASHLANE_GL_CHECKS)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG | SDL_GL_CONTEXT_DEBUG_FLAG);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    error = std::string("the window cannot be created: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
#if defined(CASHLANE_GLES)
  // The browser's animation frames pace the game; there is no swap interval to set.
  (void)config.vsync;
#else
  if (epoxy_gl_version() < 33) {
    error = "no OpenGL 3.3 core context: the driver gives version " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    Close();
    return false;
  }
  // Adaptive vsync where the driver has it, else plain vsync; none where there is no swap
  // control at all (Xvfb): the game loop's sleep keeps the frame rate then.
  if (config.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
#endif
  EnableGlDebugOutput();
  DrainGlErrors("context creation");
  return true;
}

void RenderWindow::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

Vec2 RenderWindow::windowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 RenderWindow::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

std::vector<uint8_t> RenderWindow::ReadBackBuffer(int& width, int& height) const {
  const Vec2 size = drawableSize();
  width = static_cast<int>(size.x);
  height = static_cast<int>(size.y);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  if (rgb.empty()) return rgb;
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> flipped(rgb.size());
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, flipped.data());
  GL_CHECK("ReadBackBuffer");
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    std::copy_n(flipped.begin() + static_cast<long>((height - 1 - y) * row), row, rgb.begin() + static_cast<long>(y * row));
  }
  return rgb;
}

std::string RenderWindow::glVersion() const {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(text ? text : "?") + " (" + (renderer ? renderer : "?") + ")";
}

}  // namespace render
