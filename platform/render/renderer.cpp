// Renderer: viewport, scene pass, UI pass, and the once-a-frame GL error check.
#include "platform/render/renderer.h"

#include "platform/render/gl_api.h"

#include "platform/log/log.h"
#include "platform/render/gl_check.h"

namespace render {
namespace {

// The ModelViews of a frame's UI, drawn by the scene renderer (and counted).
class SceneViews final : public ViewDrawer {
 public:
  SceneViews(SceneRenderer& scene, const Engine& engine, int width, int height)
      : scene_(scene), engine_(engine), width_(width), height_(height) {}
  void DrawView(const ModelView& view, const Rect& pixels) override {
    drawCalls += scene_.DrawView(engine_, view, pixels, width_, height_);
  }
  int drawCalls = 0;

 private:
  SceneRenderer& scene_;
  const Engine& engine_;
  int width_, height_;
};

}  // namespace

bool Renderer::Init(const RendererConfig& config, std::string& error) {
  textures_.SetSearchFolders(config.assetFolders);
  std::string fontError;
  if (!text_.Init(config.fontFolder, fontError)) Log::Error("render: " + fontError);
  if (!scene_.Init(textures_, error)) return false;
  if (!worldUi_.Init(textures_, &text_, error)) return false;
  if (!ui_.Init(textures_, &text_, error)) return false;
  return DrainGlErrors("renderer start-up");
}

void Renderer::DrawFrame(const Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  stats_ = FrameStats{};
  stats_.sceneDrawCalls = scene_.Draw(engine, width, height);
  stats_.meshInstances = scene_.collector().instanceCount();
  stats_.particles = scene_.collector().particleCount();
  stats_.worldUiDrawCalls = worldUi_.Draw(engine, scene_.collector().view(), height);
  SceneViews views(scene_, engine, width, height);
  stats_.uiDrawCalls = ui_.Draw(engine, width, height, &views);
  stats_.sceneDrawCalls += views.drawCalls;
  stats_.drawCalls = stats_.sceneDrawCalls + stats_.worldUiDrawCalls + stats_.uiDrawCalls;
  text_.EndFrame();
#if !defined(CASHLANE_GLES)
  DrainGlErrors("end of frame");
#endif
}

void Renderer::Finish() { glFinish(); }

}  // namespace render
