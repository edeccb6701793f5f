// UiRenderer: canvas trees walked depth first, batched by texture.
#include "platform/render/ui_renderer.h"

#include "platform/render/gl_api.h"

#include <cstddef>

#include "platform/core/engine.h"
#include "platform/input/ui_event_system.h"
#include "platform/render/canvas_vertex_array.h"
#include "platform/render/gl_check.h"
#include "platform/render/insertion_sort.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace render {
namespace {

// Maps pixels to clip space, with y up in both: at a `uScreen` width of 800, x = 600 gives 600 /
// 800 * 2 - 1 = 0.5.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiRenderer::~UiRenderer() {
  DeleteCanvasVertexArray(vao_, buffer_);
}

// Must succeed before `Draw`. A failed shader build returns before the vertex array is created, so
// after a failed first call `vao_` and `buffer_` are still 0.
bool UiRenderer::Init(TextureLibrary& textures, TextRenderer* text, std::string& error) {
  painter_.Init(textures, text);
  if (!shader_.Build("ui", kVertexShader, kFragmentShader, error)) return false;
  uScreen_ = shader_.Uniform("uScreen");
  uTexture_ = shader_.Uniform("uTexture");
  // Two position floats per vertex; the stride and offsets come from `UiVertex`, so they follow a
  // change in its layout.
  CreateCanvasVertexArray({2, sizeof(UiVertex), offsetof(UiVertex, x), offsetof(UiVertex, u), offsetof(UiVertex, r)},
                          vao_, buffer_);
  GL_CHECK("UiRenderer::Init");
  return true;
}

int UiRenderer::Draw(const Engine& engine, int width, int height, ViewDrawer* views) {
  // The entries are bare pointers to objects held by the scenes, so the list is rebuilt on each
  // call.
  canvases_.clear();
  engine.ForEachScene([this](const Scene& scene) {
    for (const auto& object : scene.objects()) {
      const auto* canvas = object->GetComponent<Canvas>();
      // A canvas beneath another one is not collected: it belongs to the tree painted from the
      // topmost canvas.
      if (canvas && canvas->isActiveAndEnabled() && !canvas->worldSpace && !HasCanvasAbove(*object)) {
        canvases_.push_back(object.get());
      }
    }
  });
  if (canvases_.empty()) return 0;
  InsertionSort(canvases_, [](const SceneObject* a, const SceneObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });
  painter_.Clear();
  for (const SceneObject* canvas : canvases_) painter_.Paint(*canvas, Canvas::Scale(), Canvas::Offset());
  // Painted after the canvases, so the focus mark lies over them whatever their `sortOrder`.
  if (const auto* events = engine.FindSystem<UiEventSystem>(); events && events->focusShown()) {
    if (const Button* focused = events->FocusedButton()) painter_.PaintFocus(focused->object(), Canvas::Scale(), Canvas::Offset());
  }
  painter_.Finish();
  const std::vector<UiVertex>& vertices = painter_.vertices();
  if (painter_.runs().empty()) return 0;

  const auto useUiState = [&] {
    glEnable(GL_BLEND);
    // Alpha has its own source factor, GL_ONE, so an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  };
  useUiState();
  // One upload serves all runs, which pick their vertices by `first` and `count`; after a view
  // only the bindings and state are set again, not the data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  int drawCalls = 0;
  for (const PaintRun& run : painter_.runs()) {
    if (run.view) {
      if (!views) continue;
      // With our vertex array unbound, attribute setup done while drawing the view cannot alter
      // it.
      glBindVertexArray(0);
      glDisable(GL_BLEND);
      views->DrawView(*run.view, run.viewRect);
      useUiState();
      continue;
    }
    // Bound for each run, so a texture left bound by a view does not matter.
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  GL_CHECK("UiRenderer::Draw");
  return drawCalls;
}

}  // namespace render
