// Renderer: viewport, scene pass, UI pass, and the once-a-frame GL error check.
#include "platform/render/renderer.h"

#include "platform/render/gl_api.h"

#include "platform/log/log.h"
#include "platform/render/gl_check.h"
#include "platform/ui/canvas.h"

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
  if (!scene_.Init(textures_, config.smallMeshCopies, error)) return false;
  if (!worldUi_.Init(textures_, &text_, error)) return false;
  if (!ui_.Init(textures_, &text_, error)) return false;
  return DrainGlErrors("renderer start-up");
}

void Renderer::DrawFrame(const Engine& engine, int width, int height) {
  stats_ = FrameStats{};
  // The scene and the signs in the world fill the view; on a screen wider than the design the
  // sides around it get the background (the UI then draws over the view only, as its canvas does).
  const Rect view = Canvas::ViewRectOn(Vec2{static_cast<float>(width), static_cast<float>(height)});
  const GLint vx = static_cast<GLint>(view.x), vy = static_cast<GLint>(view.y);
  const GLsizei vw = static_cast<GLsizei>(view.width), vh = static_cast<GLsizei>(view.height);
  const bool pillarboxed = vw < width || vh < height;
  glViewport(0, 0, width, height);
  if (pillarboxed) {
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
  }
  stats_.sceneDrawCalls = scene_.Draw(engine, vw, vh);
  stats_.meshInstances = scene_.collector().instanceCount();
  stats_.particles = scene_.collector().particleCount();
  stats_.worldUiDrawCalls = worldUi_.Draw(engine, scene_.collector().view(), vh);
  if (pillarboxed) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
  }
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
