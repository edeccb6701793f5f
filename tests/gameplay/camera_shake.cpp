// CameraShake: a jolt of the camera's own position that settles exactly where it was, also when
// hits come in quick succession, while the rig above it moves on.
#include "gameplay/camera_shake.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/engine_fixture.h"

namespace {

class CameraShakeTest : public EngineFixture {
 protected:
  SceneObject& rig = Create("rig");
  SceneObject& camera = Create("camera", true, &rig.transform());
  CameraShake* shake = nullptr;

  CameraShakeTest() {
    camera.transform().SetLocalPosition({0, 0.5f, 0});
    shake = &camera.AddComponent<CameraShake>();
  }
};

TEST_F(CameraShakeTest, AJoltMovesTheCameraAndSettlesBackOnItsPlace) {
  EXPECT_EQ(CameraShake::Instance, shake);
  const Vec3 rest = camera.transform().localPosition();
  shake->Shake();
  float farthest = 0;
  for (int i = 0; i < 12; ++i) {
    Step();
    farthest = std::max(farthest, Vec3::Distance(camera.transform().localPosition(), rest));
  }
  EXPECT_GT(farthest, 0.1f) << "a jolt one can see";
  StepSeconds(shake->seconds);
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, HitsInQuickSuccessionStillEndOnTheRestingPlace) {
  const Vec3 rest = camera.transform().localPosition();
  for (int hit = 0; hit < 4; ++hit) {
    shake->Shake();
    Step(3);  // mid-swing
  }
  rig.transform().SetPosition({5, 0, 40});  // the follow moves the rig meanwhile
  StepSeconds(shake->seconds + 0.1);
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

}  // namespace
