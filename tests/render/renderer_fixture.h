// The renderer tests' window: a small GL window, a renderer on it, and helpers that add a
// camera, shapes and UI images and read pixels back (run under xvfb-run).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/graphics/blob_shadow.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/world_look.h"
#include "platform/particles/particle_system.h"
#include "platform/render/gl_check.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/model_view.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/engine_fixture.h"

namespace render {

// 180 x 320 pixels: the canvas (720 x 1280) at a quarter of its size.
constexpr int kW = 180, kH = 320;

// Each test fills the scene through the Add helpers, calls Draw, then reads colours with At or
// AtCanvas, which see only the last picture read back. Draw must come first, since until then
// pixels is empty and the height is 0.
class RendererTest : public EngineFixture {
 protected:
  void SetUp() override {
    std::string reason;
    if (!RenderWindow::DisplayAvailable(reason)) GTEST_SKIP() << "no display: " << reason;
    WindowConfig config;
    config.width = kW;
    config.height = kH;
    config.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(config, error)) << error;
    ASSERT_TRUE(renderer.Init(RendererConfig{}, error)) << error;
    Canvas::SetScreenSize(window.drawableSize());
    // Counted after Init, so the check in TearDown covers only what the test itself draws.
    errorsBefore = GlErrorCount();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp skipped for want of a display, and then there is no
    // window to check.
    if (window.isOpen()) {
      EXPECT_EQ(GlErrorCount(), errorsBefore) << "GL errors during the test";
    }
    // The screen size is static and outlives the test, so it is put back for the tests that
    // follow.
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
  }

  void Draw() {
    renderer.DrawFrame(*engine, kW, kH);
    pixels = window.ReadBackBuffer(width, height);
  }
  // The pixel at x, y counted from the lower-left corner, as 0..255 values.
  std::array<int, 3> At(int x, int y) const {
    // The rows are stored top first with three bytes a pixel, so y is flipped: At(5, 5) in a 180 x
    // 320 picture reads row 314, from byte (314 * 180 + 5) * 3 = 169575.
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // A canvas point (720 x 1280 units) on the screen.
  std::array<int, 3> AtCanvas(float x, float y) const { return At(static_cast<int>(x / 4), static_cast<int>(y / 4)); }

  SceneObject& AddCamera() {
    SceneObject& cam = Create("camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -5});
    cam.AddComponent<Camera>();
    return cam;
  }
  MeshRenderer& AddShape(PrimitiveMesh mesh, Vec3 position, Color color) {
    SceneObject& o = Create("shape");
    o.transform().SetLocalPosition(position);
    return o.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
      r.mesh = mesh;
      r.material.color = color;
      // Unlit, so the pixels show the plain colour; lighting tests turn this off on the returned
      // renderer.
      r.material.unlit = true;
    });
  }
  SceneObject& AddCanvas() {
    SceneObject& canvas = Create("canvas");
    canvas.AddComponent<Canvas>();
    return canvas;
  }
  // Position 0, 0 centres the image on its parent, and images added later cover earlier ones.
  SceneObject& AddImage(Transform& parent, Vec2 position, Vec2 size, Color color) {
    SceneObject& o = Create("image", true, &parent);
    o.AddComponentWith<RectTransform>([&](RectTransform& r) {
      r.anchoredPosition = position;
      r.sizeDelta = size;
    });
    o.AddComponentWith<Image>([&](Image& i) { i.color = color; });
    return o;
  }

  // Declared before the renderer, so it is destroyed after it.
  RenderWindow window;
  Renderer renderer;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  int errorsBefore = 0;
};

// The tolerance holds for each channel and includes its ends: 51 accepts 45 to 57.
inline bool Near(std::array<int, 3> c, int r, int g, int b, int tolerance = 6) {
  return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
}

}  // namespace render
