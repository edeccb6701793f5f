// CanvasPainter: turns canvas trees into textured triangles, in tree order: images (colour,
// sprite, fill) and text labels, with the alpha of their panel groups. Canvas units map to target
// pixels by a scale and an offset: the screen's letterbox for an overlay canvas, a texel density
// for a canvas drawn in the world. Consecutive pieces with the same texture form one run, and a
// run costs one draw call. The buffers keep their storage from frame to frame.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture_library.h"
#include "platform/render/ui_geometry.h"

class ModelView;
class SceneObject;

namespace render {

struct PaintRun {
  unsigned texture = 0;
  size_t first = 0, count = 0;  // vertices
  // A place where a ModelView shows its camera's picture (no vertices), in target pixels.
  const ModelView* view = nullptr;
  Rect viewRect;
};

// True when a canvas sits under another canvas: it is painted as part of that canvas's tree.
bool HasCanvasAbove(const SceneObject& object);

class CanvasPainter {
 public:
  // `text` may be null or not ready: labels are then skipped.
  void Init(TextureLibrary& textures, TextRenderer* text) {
    textures_ = &textures;
    text_ = text;
  }
  void Clear() {
    vertices_.clear();
    runs_.clear();
  }
  // Appends the tree under `canvas` (the canvas object itself included).
  void Paint(const SceneObject& canvas, float scale, Vec2 offset);
  // Appends a frame just outside `element`'s rectangle: the keyboard focus.
  void PaintFocus(const SceneObject& element, float scale, Vec2 offset);

  std::vector<UiVertex>& vertices() { return vertices_; }
  // Runs in paint order; none is empty but the ModelView places.
  const std::vector<PaintRun>& runs() const { return runs_; }
  // Drops a trailing run that got no triangles (call before reading the runs).
  void Finish() { DropEmptyRun(); }

 private:
  // A last run that got no triangles (and places no ModelView) gives way to the next one.
  void DropEmptyRun() {
    if (!runs_.empty() && runs_.back().count == 0 && !runs_.back().view) runs_.pop_back();
  }
  void Walk(const SceneObject& object, float alpha);
  void DrawImage(const SceneObject& object, float alpha);
  void DrawLabel(const SceneObject& object, float alpha);
  void MarkView(const SceneObject& object);
  void Tilt(const SceneObject& object, size_t first);
  Rect ToTarget(const Rect& r) const;
  void Use(unsigned texture);
  void Extend();  // the open run takes the vertices appended since

  TextureLibrary* textures_ = nullptr;
  TextRenderer* text_ = nullptr;
  float scale_ = 1;
  Vec2 offset_;
  std::vector<UiVertex> vertices_;
  std::vector<PaintRun> runs_;
};

}  // namespace render
