// CameraFollower: follows only while playing, position at once, rotation smoothed, orbit after a win;
// the start view, settled, when a level is handed over.
#include "gameplay/camera_follower.h"

#include <gtest/gtest.h>

#include "game/custom_levels_provider.h"
#include "game/level_controller.h"
#include "game/levels_controller.h"
#include "gameplay/tags_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

// Places a follower camera near a runner, runs frames and reads where the camera stands and looks.
// The level's playing and win flags choose what it does: stay, follow or orbit. The runner is
// known to the camera by its tag, so a test can replace it in mid-run.
class CameraFollowerTest : public EngineFixture {
 protected:
  CameraFollowerTest() {
    runner.SetTag(TagsManager::Player);
    runner.transform().SetPosition({0, 0, 10});
    camera.transform().SetPosition({0, 3, 0});
    follower = &camera.AddComponentWith<CameraFollower>([](CameraFollower& f) {
      f.offset = {0, 2, -4};
      f.rotation = {0, 0, 0};
      f.rotationSpeed = 5;
    });
  }
  SceneObject& runner = Create("runner");
  SceneObject& camera = Create("camera");
  LevelController& level = Create("level").AddComponent<LevelController>();
  CameraFollower* follower = nullptr;
};

TEST_F(CameraFollowerTest, StaysWhileNotPlaying) {
  Step(3);
  EXPECT_EQ(camera.transform().position(), (Vec3{0, 3, 0}));
}

TEST_F(CameraFollowerTest, PositionFollowsAtOnceRotationTurnsSmoothly) {
  level.playing = true;
  // A yaw of 90 turns the offset (0, 2, -4) into (-4, 2, 0); added to the runner at (0, 0, 10) it
  // gives (-4, 2, 10).
  runner.transform().SetEulerAngles({0, 90, 0});  // offset turns with the runner: behind it is -X
  Step();
  const Vec3 p = camera.transform().position();
  EXPECT_NEAR(p.x, -4, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 10, 1e-4);
  // Holds for the later frames too, since neither the runner nor the camera's place changes after
  // this.
  const Quat desired = Quat::LookRotation(runner.transform().position() - p);
  const float firstAngle = Quat::Angle(camera.transform().rotation(), desired);
  EXPECT_GT(firstAngle, 1.0f) << "one frame turns only part of the way";
  Step(120);
  EXPECT_LT(Quat::Angle(camera.transform().rotation(), desired), 0.5f);
}

TEST_F(CameraFollowerTest, OrbitsFortyDegreesPerSecondAfterAWin) {
  level.win = true;  // not playing: no follow, only the orbit
  camera.transform().SetPosition({0, 3, 6});  // 4 units in front of the runner's -Z side
  Step(60);
  const Vec3 offset = camera.transform().position() - runner.transform().position();
  const float angle = std::atan2(offset.x, offset.z) * math::kRadToDeg;  // from -Z, turning
  // The offset starts at (0, 3, -4), an angle of 180. After one second it is 140 or -140, and the
  // two fabs calls accept a turn either way.
  EXPECT_NEAR(std::fabs(std::fabs(angle) - 180.0f), 40.0f, 0.5f);
  EXPECT_NEAR(offset.y, 3.0f, 1e-4);
}

TEST_F(CameraFollowerTest, FindsTheRunnerOfANewLevel) {
  level.playing = true;
  Destroy(runner);
  // A frame with no object tagged Player: the follower has to get through it and search again
  // afterwards.
  Step();
  SceneObject& next = Create("next runner");
  next.SetTag(TagsManager::Player);
  next.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_NEAR(camera.transform().position().x, 5, 1e-4);
}

// A level handed over (loaded or restarted) while the camera is wherever the last run left it:
// the camera takes the view the run starts with at once, the new level's runner (the old level's
// is still there until the end of the frame), looking at it with the rotation settled.
TEST_F(CameraFollowerTest, TakesTheStartViewWhenALevelIsHandedOver) {
  SceneObject& loader = Create("levels");
  loader.AddComponent<CustomLevelsProvider>();
  LevelsController& levels = loader.AddComponent<LevelsController>();
  follower->rotation = {-5, 0, 0};
  camera.transform().SetPosition({30, 9, 80});  // where an orbit at the old finish left it
  camera.transform().SetEulerAngles({10, 200, 0});
  Step();

  Destroy(runner);
  SceneObject& next = Create("next runner");
  next.SetTag(TagsManager::Player);
  next.transform().SetPosition({4, 0, 2});
  next.transform().SetEulerAngles({0, 90, 0});
  levels.OnLevelLoaded.Raise();
  const Vec3 p = camera.transform().position();
  EXPECT_NEAR(Vec3::Distance(p, next.transform().TransformPoint(follower->offset)), 0, 1e-4);
  const Quat view = Quat::LookRotation(next.transform().position() - p) * Quat::Euler(follower->rotation);
  EXPECT_LT(Quat::Angle(camera.transform().rotation(), view), 0.01f) << "settled, not turning";
  Step(10);
  EXPECT_NEAR(Vec3::Distance(camera.transform().position(), p), 0, 1e-4) << "then it stays until the run";
}

}  // namespace
