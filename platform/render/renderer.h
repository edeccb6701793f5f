// Renderer: one frame's drawing: the scene from the main camera, then the UI over it. Owns the
// GL resources (meshes, shaders, textures, text) and counts what each frame cost.
#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture_library.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_canvas_renderer.h"

class Engine;

namespace render {

struct RendererConfig {
  std::string fontFolder = "/usr/share/fonts/truetype/dejavu";
  std::vector<std::string> assetFolders;  // searched for "<name>.png" sprites and textures
  // Batches of small meshes drawn as world-space copies instead of instances (MeshCopies): in
  // the browser, whose software rasteriser pays for each instance.
  bool smallMeshCopies = kSmallMeshCopiesByDefault;
};

struct FrameStats {
  int drawCalls = 0;       // scene, canvases in the world and the UI
  int sceneDrawCalls = 0;
  int worldUiDrawCalls = 0;  // canvases in the world
  int uiDrawCalls = 0;
  size_t meshInstances = 0;
  size_t particles = 0;
};

class Renderer {
 public:
  // The sides of a screen wider than the game's portrait view (the web page's colour too).
  static constexpr Color kBackground{0x1b / 255.0f, 0x2a / 255.0f, 0x3a / 255.0f, 1};

  // Needs a current GL context. A missing font is not fatal: one error line, no labels.
  bool Init(const RendererConfig& config, std::string& error);
  // Draws into the whole drawable (width x height pixels): the scene in the view of that screen
  // (Canvas::ViewRectOn), the background beside it, the UI over it.
  void DrawFrame(const Engine& engine, int width, int height);
  // Waits until the GL has carried out everything asked of it (for timing).
  void Finish();
  const FrameStats& lastFrame() const { return stats_; }
  bool textReady() const { return text_.ready(); }

 private:
  TextureLibrary textures_;
  TextRenderer text_;
  SceneRenderer scene_;
  WorldCanvasRenderer worldUi_;
  UiRenderer ui_;
  FrameStats stats_;
};

}  // namespace render
