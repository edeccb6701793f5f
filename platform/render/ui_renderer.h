// UiRenderer: draws every screen canvas's tree over the scene, in sort order and tree order:
// images (colour, sprite, fill) and text labels, with the alpha of their panel groups. Canvas
// units map to pixels by the canvas's letterboxed scale. Consecutive elements with the same
// texture share a draw. World canvases are drawn with the scene (WorldCanvasRenderer).
#pragma once

#include <string>
#include <vector>

#include "platform/render/canvas_painter.h"
#include "platform/render/shader_program.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture_library.h"
#include "platform/render/ui_geometry.h"

class Engine;
class ModelView;
class SceneObject;

namespace render {

// Draws the scene from a ModelView's camera into its place (target pixels), between the UI drawn
// before and after it. The renderer passes one that lives on its stack for the frame.
class ViewDrawer {
 public:
  virtual void DrawView(const ModelView& view, const Rect& pixels) = 0;

 protected:
  ~ViewDrawer() = default;
};

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `text` may be null or not ready: labels are then skipped.
  bool Init(TextureLibrary& textures, TextRenderer* text, std::string& error);
  // Draws into a viewport of width x height pixels; returns the number of draw calls. Without
  // `views`, ModelViews stay empty.
  int Draw(const Engine& engine, int width, int height, ViewDrawer* views = nullptr);

 private:
  CanvasPainter painter_;
  ShaderProgram shader_;
  int uScreen_ = -1, uTexture_ = -1;
  unsigned vao_ = 0, buffer_ = 0;
  std::vector<const SceneObject*> canvases_;
};

}  // namespace render
