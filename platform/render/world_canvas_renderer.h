// WorldCanvasRenderer: draws the canvases that live in the world (floating texts, signs) as
// signs facing the camera, after the scene's meshes: tested against the scene's depth but not
// writing it, blended, far ones first. Text is rendered at a density that follows the sign's
// size on the screen, in powers of two so that the text cache is reused while the camera moves.
#pragma once

#include <string>
#include <vector>

#include "platform/render/blended_world_pass.h"
#include "platform/render/canvas_painter.h"
#include "platform/render/scene_collector.h"
#include "platform/render/shader_program.h"

class Engine;
class Canvas;

namespace render {

// Texels per canvas unit for a sign of `worldPerUnit` world units per canvas unit seen from
// `distance` (along the camera's forward axis) on a screen `screenHeight` pixels high.
float WorldCanvasDensity(const SceneView& view, float worldPerUnit, float distance, int screenHeight);

class WorldCanvasRenderer {
 public:
  WorldCanvasRenderer() = default;
  ~WorldCanvasRenderer();
  WorldCanvasRenderer(const WorldCanvasRenderer&) = delete;
  WorldCanvasRenderer& operator=(const WorldCanvasRenderer&) = delete;

  bool Init(TextureLibrary& textures, TextRenderer* text, std::string& error);
  // Draws into the current viewport (screenHeight pixels high) with the scene's depth buffer in
  // place; returns the number of draw calls.
  int Draw(const Engine& engine, const SceneView& view, int screenHeight);

 private:
  struct WorldVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
  };
  struct Entry {
    const Canvas* canvas;
    float distance;
  };

  CanvasPainter painter_;
  ShaderProgram shader_;
  int uViewProjection_ = -1, uTexture_ = -1;
  FogUniforms fog_;
  unsigned vao_ = 0, buffer_ = 0;
  std::vector<WorldVertex> vertices_;
  std::vector<Entry> canvases_;
};

}  // namespace render
