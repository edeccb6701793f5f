// The runner test level with the main scene's input layer: a drag starts the run, steering
// moves the runner between the walls and never through them.
#include "content/runner_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/main_scene.h"
#include "game/level_controller.h"
#include "gameplay/player.h"
#include "platform/input/key_steering.h"
#include "platform/input/pointer.h"
#include "platform/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives the runner through the test level with simulated pointer and key input, then reads the
// result from the Player and from LevelController. The constructor adds input and camera,
// instantiates the level and steps one frame, so each test begins with a level that is loaded but
// not yet playing. Frames are stepped by hand, which makes every run repeatable.
class RunnerLevelTest : public EngineFixture {
 protected:
  RunnerLevelTest() {
    AddInputAndCamera(scene());
    scene().Instantiate(RunnerTestLevel());
    Step();
    player = engine->FindComponent<Player>();
  }
  Player* player = nullptr;
};

TEST_F(RunnerLevelTest, TheRunnerStandsBetweenTwoWalls) {
  ASSERT_NE(player, nullptr);
  ASSERT_NE(LevelController::Instance, nullptr);
  EXPECT_TRUE(player->object().CompareTag("Player"));
  const Vec3 at = player->transform().position();
  // Limits both rays to the wall layer, so that no other collider near the runner can end them
  // early.
  const LayerMask walls = Layers::MaskOf({"Wall"});
  RayHit left, right;
  ASSERT_TRUE(Physics::Raycast(at, player->transform().right() * -1.0f, left, Physics::kUnlimited, walls));
  ASSERT_TRUE(Physics::Raycast(at, player->transform().right(), right, Physics::kUnlimited, walls));
  EXPECT_NEAR(left.point.x, -3.0f, 1e-4f);
  EXPECT_NEAR(right.point.x, 3.0f, 1e-4f);
  EXPECT_FALSE(LevelController::Instance->playing);
}

TEST_F(RunnerLevelTest, ADragStartsTheRunAndSteeringStaysOnTheRoad) {
  ASSERT_NE(player, nullptr);
  Vec2 finger{360, 640};
  Pointer::Press(finger);
  Step();
  float widest = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // Sweeps in blocks of 120 frames: frames 0 to 119 move the finger right by 720 pixels in all,
    // frames 120 to 239 bring it back, and so on for five blocks.
    finger.x += (frame / 120) % 2 == 0 ? 6.0f : -6.0f;
    Pointer::MoveTo(finger);
    Step();
    const float x = player->transform().position().x;
    // Checked on each frame, since a runner that slipped through a wall and came back would look
    // fine at the end.
    ASSERT_LT(std::fabs(x), 3.0f) << "frame " << frame;
    widest = std::max(widest, std::fabs(x));
  }
  EXPECT_TRUE(LevelController::Instance->playing);
  // Shows that steering really came close to a wall; without it, a runner that never left the
  // middle would pass the check above.
  EXPECT_GT(widest, 2.5f);
  // Ten seconds give about 50 units, so 45 leaves room for the start.
  EXPECT_GT(player->transform().position().z, 45.0f) << "ten seconds at 5 units a second";
}

// The steering keys as the window hands them over: the first press starts the run, a held
// key moves the runner to its side, the other key brings it back.
TEST_F(RunnerLevelTest, SteeringKeysStartTheRunAndSteerBothWays) {
  ASSERT_NE(player, nullptr);
  KeySteering keys;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // The keys go first, so that the step that follows already sees their pointer input.
      keys.Frame(static_cast<float>(kFrame));
      Step();
    }
  };
  run(30);
  EXPECT_FALSE(LevelController::Instance->playing) << "no key, no run";
  keys.SetRight(true);
  run(45);
  EXPECT_TRUE(LevelController::Instance->playing);
  const float right = player->transform().position().x;
  EXPECT_GT(right, 0.5f);
  keys.SetRight(false);
  keys.SetLeft(true);
  run(90);
  EXPECT_LT(player->transform().position().x, right - 0.5f);
  keys.SetLeft(false);
  // One more frame lets the release reach the pointer before it is checked.
  run(1);
  EXPECT_FALSE(Pointer::IsHeld());
}

TEST_F(RunnerLevelTest, TheSafeLineThroughBothTurnsWinsAtTheFinish) {
  ASSERT_NE(player, nullptr);
  std::vector<std::string> contacts;
  player->OnContact.Add([&contacts](const std::string& tag) {
    // Road contacts are dropped so that the last entry can be compared with the finish.
    if (tag != "Road") contacts.push_back(tag);
  });
  // A one-pixel drag starts the run without steering: the runner keeps to the middle line.
  Vec2 finger{360, 640};
  Pointer::Press(finger);
  Step();
  Pointer::MoveTo(finger + Vec2{1, 0});
  StepSeconds(30);
  EXPECT_TRUE(LevelController::Instance->win);
  EXPECT_EQ(contacts.back(), "Finish");
  for (const char* tag : {"Money", "GreenGate", "ChangeR", "ChangeL"}) {
    EXPECT_NE(std::find(contacts.begin(), contacts.end(), tag), contacts.end()) << tag;
  }
  for (const char* tag : {"RedGate", "Obstacle", "Casino"}) {
    EXPECT_EQ(std::find(contacts.begin(), contacts.end(), tag), contacts.end()) << tag;
  }
  const Vec3 forward = player->transform().forward();
  // The right and the left turn cancel out in heading, but the stretch between them leaves the
  // runner displaced along x, which the next check reads.
  EXPECT_NEAR(forward.z, 1, 1e-3f) << "two turns: heading the first way again";
  EXPECT_GT(player->transform().position().x, 15) << "on the third piece";
}

TEST_F(RunnerLevelTest, TheRightLaneLosesTheLevel) {
  ASSERT_NE(player, nullptr);
  Vec2 finger{360, 640};
  Pointer::Press(finger);
  Step();
  // 60 frames of 8 pixels make a drag of 480 pixels; after the release the runner goes on without
  // further steering.
  for (int frame = 0; frame < 60; ++frame) {  // to the right wall
    finger.x += 8;
    Pointer::MoveTo(finger);
    Step();
  }
  Pointer::Release();
  StepSeconds(15);
  EXPECT_TRUE(LevelController::Instance->lose);
  EXPECT_FLOAT_EQ(player->moveSpeed, 0);
}

}  // namespace
