// The scripted scene's camera moves.
#include "gameplay/mini_scene_helper.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

// Has the helper hang the main camera under a spot and bring it there, at once or over time. Each
// test steps one frame first, in which the helper switches its own object off. The fixture lists a
// single spot, index 0, placed away from the camera and turned towards +X.
class MiniSceneHelperTest : public EngineFixture {
 protected:
  MiniSceneHelperTest() {
    camera = &Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0, 5, -10});
    spot = &Create("Spot");
    spot->transform().SetPosition({4, 2, 6});
    spot->transform().SetEulerAngles({0, 90, 0});
    helper = &Create("Mini Scene").AddComponentWith<MiniSceneHelper>(
        [this](MiniSceneHelper& h) { h.CameraPositions.emplace_back(*spot); });
  }
  SceneObject* camera = nullptr;
  SceneObject* spot = nullptr;
  MiniSceneHelper* helper = nullptr;
};

TEST_F(MiniSceneHelperTest, ItHidesItselfUntilTheSceneStarts) {
  Step();
  EXPECT_FALSE(helper->object().activeSelf());
  helper->StartScene();
  EXPECT_TRUE(helper->object().activeSelf());
  helper->StopScene();
  EXPECT_FALSE(helper->object().activeSelf());
}

TEST_F(MiniSceneHelperTest, ATimeOfZeroPlacesTheCameraAtOnceAndCallsBackInTheCall) {
  Step();
  bool called = false;
  // Works while the helper's object is still inactive, and no frame is stepped before the checks.
  helper->SetCamera(0, 0, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(camera->transform().parent(), &spot->transform());
  EXPECT_EQ(camera->transform().localPosition(), Vec3{});
  // The spot's yaw of 90 points its forward along +X, so the camera has taken over the rotation
  // too.
  EXPECT_NEAR(Vec3::Dot(camera->transform().forward(), Vec3::Right()), 1, 1e-5f);
}

TEST_F(MiniSceneHelperTest, AGlideKeepsTheWorldPlaceFirstAndArrivesAfterItsTime) {
  Step();
  helper->StartScene();
  int calls = 0;
  helper->SetCamera(0, 1, [&] { ++calls; });
  EXPECT_NEAR((camera->transform().position() - Vec3{0, 5, -10}).Length(), 0, 1e-4f) << "reparented in place";
  StepSeconds(0.5);
  // The whole way is (4, -3, 16), about 16.8 units. The bounds 3 and 12 lie around its middle and
  // leave the easing open.
  const float half = (camera->transform().position() - spot->transform().position()).Length();
  EXPECT_GT(half, 3);
  EXPECT_LT(half, 12);
  EXPECT_EQ(calls, 0);
  // 1.05 s in all, just past the glide's one second.
  StepSeconds(0.55);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(camera->transform().localPosition(), Vec3{});
}

}  // namespace
