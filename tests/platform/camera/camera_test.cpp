// Screen to world: the point under a pixel at a depth in front of the camera, and back.
#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks that Camera turns a pixel and a depth into a world point, and back again. The camera
// stands at (1, 2, 3) on a 720 by 1280 screen, so pixel (360, 640) lies straight ahead of it. The
// expected points are worked out from that position, the view size and the direction of view.
class CameraTest : public EngineFixture {
 protected:
  CameraTest() {
    Canvas::SetScreenSize({720, 1280});
    SceneObject& o = Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({1, 2, 3});
    camera = &o.AddComponent<Camera>();
  }
  Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, PerspectivePointsSpreadWithDepth) {
  EXPECT_EQ(Camera::Main(), camera);
  EXPECT_FLOAT_EQ(camera->aspect(), 720.0f / 1280.0f);
  ExpectNear(camera->ScreenToWorldPoint({360, 640, 10}), {1, 2, 13});
  const float half = std::tan(30.0f * math::kDegToRad) * 10;  // 60 degrees vertical
  // Half the view height at depth 10 is tan(30°) * 10 = 5.77 and half the width is 5.77 * 0.5625 =
  // 3.25, so the top right corner is near (4.25, 7.77, 13).
  ExpectNear(camera->ScreenToWorldPoint({720, 1280, 10}), {1 + half * 0.5625f, 2 + half, 13});
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {1 - half * 0.5625f, 2 - half, 13});
  const Vec3 world = camera->ScreenToWorldPoint({100, 900, 4});
  ExpectNear(camera->WorldToScreenPoint(world), {100, 900, 4});
}

TEST_F(CameraTest, TurnedAndOrthographicCameras) {
  camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  ExpectNear(camera->ScreenToWorldPoint({360, 640, 5}), {6, 2, 3});
  camera->orthographic = true;
  camera->orthographicSize = 4;
  // The orthographic size is half the view height, so the top edge is at 2 + 4 = 6 for both
  // depths.
  ExpectNear(camera->ScreenToWorldPoint({360, 1280, 5}), {6, 6, 3});
  ExpectNear(camera->ScreenToWorldPoint({360, 1280, 50}), {51, 6, 3});  // no spread with depth
  camera->object().SetActive(false);
  // A camera on an inactive object does not count as the main one.
  EXPECT_EQ(Camera::Main(), nullptr);
}

// A screen wider than the portrait design: the camera draws into the view in its middle, at the
// design's aspect, and screen points are read through that view.
TEST_F(CameraTest, AWiderScreenIsSeenThroughThePortraitViewInItsMiddle) {
  Canvas::SetScreenSize({1440, 1280});
  EXPECT_FLOAT_EQ(camera->aspect(), 720.0f / 1280.0f);
  ExpectNear(camera->ScreenToWorldPoint({720, 640, 10}), {1, 2, 13});
  const float half = std::tan(30.0f * math::kDegToRad) * 10;
  ExpectNear(camera->ScreenToWorldPoint({360, 0, 10}), {1 - half * 0.5625f, 2 - half, 13});
  const Vec3 world = camera->ScreenToWorldPoint({500, 900, 4});
  ExpectNear(camera->WorldToScreenPoint(world), {500, 900, 4});
  Canvas::SetScreenSize({720, 1280});
}

}  // namespace
