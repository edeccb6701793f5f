// The field of view for the screen's shape: the design's width stays in view.
#include "gameplay/camera_constant_width.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the camera's view against the design's 9:16 shape. Each test sets the screen size first,
// builds a camera through Make, and steps once so that the component writes the camera. The screen
// size is static and outlives a test, so the destructor puts the reference resolution back.
class CameraConstantWidthTest : public EngineFixture {
 protected:
  ~CameraConstantWidthTest() override { Canvas::SetScreenSize(Canvas::kReferenceResolution); }
  // Each call adds another camera, and the camera field points at the newest; earlier ones stay in
  // the scene.
  CameraConstantWidth& Make(bool orthographic, float blend = 0) {
    SceneObject& o = Create("Camera");
    camera = &o.AddComponentWith<Camera>([orthographic](Camera& c) {
      c.fieldOfView = 60;
      c.orthographic = orthographic;
      c.orthographicSize = 5;
    });
    return o.AddComponentWith<CameraConstantWidth>([blend](CameraConstantWidth& w) { w.m_WidthOrHeight = blend; });
  }
  Camera* camera = nullptr;
};

TEST_F(CameraConstantWidthTest, ANarrowerScreenGetsAWiderVerticalView) {
  const struct {
    Vec2 screen;
    float fov;
  } cases[] = {{{720, 1440}, 66.0f},
               {{720, 1280}, 60.0f},
               {{1080, 1920}, 60.0f},
               {{1280, 720}, 60.0f}};  // landscape: the view is the design's shape, pillarboxed
  for (const auto& c : cases) {
    Canvas::SetScreenSize(c.screen);
    CameraConstantWidth& w = Make(false);
    Step();
    // The design's width: 2 * atan(tan(30°) * 0.5625) is about 36 degrees, whatever the screen.
    EXPECT_NEAR(w.m_HorizontalFov, 36.0f, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 0.05f) << c.screen.x << " x " << c.screen.y;
  }
}

TEST_F(CameraConstantWidthTest, AnOrthographicCameraScalesItsSizeAndTheBlendKeepsTheHeight) {
  Canvas::SetScreenSize({720, 1440});
  Make(true);
  Step();
  // Half the width to height ratio of the design's 0.5625 needs 5.625 instead of 5.
  EXPECT_NEAR(camera->orthographicSize, 5 * 0.5625f / 0.5f, 1e-4f);
  Make(false, 1);
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "blend 1 keeps the authored height";
  Make(false, 0.5f);
  Step();
  EXPECT_NEAR(camera->fieldOfView, 63.0f, 0.05f);
}

TEST_F(CameraConstantWidthTest, TheViewFollowsAResizedWindow) {
  Canvas::SetScreenSize({720, 1280});
  Make(false);
  Step();
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
  // No new camera here: the existing one must notice the change by itself.
  Canvas::SetScreenSize({720, 1440});
  Step();
  EXPECT_NEAR(camera->fieldOfView, 66.0f, 0.05f);
}

}  // namespace
