// Renderer: viewport, scene pass, UI pass, and the once-a-frame GL error check.
#include "platform/render/renderer.h"

#include "platform/render/gl_api.h"

#include "platform/log/log.h"
#include "platform/render/gl_check.h"

namespace render {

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
  int viewDrawCalls = 0;
  stats_.uiDrawCalls = ui_.Draw(engine, width, height, [&](const ModelView& view, const Rect& pixels) {
    viewDrawCalls += scene_.DrawView(engine, view, pixels, width, height);
  });
  stats_.sceneDrawCalls += viewDrawCalls;
  stats_.drawCalls = stats_.sceneDrawCalls + stats_.worldUiDrawCalls + stats_.uiDrawCalls;
  text_.EndFrame();
  DrainGlErrors("end of frame");
}

void Renderer::Finish() { glFinish(); }

}  // namespace render
