// The level builder: what a level file becomes in the scene. Walls bound the road on the wall
// layer at half the width, also past the corners; a turn marker stands before every corner; every
// object is there with its tag; no line across a gate pair takes both gates; the progress bar
// follows the runner along the road; the level scenes of the scene source hold the same course.
#include "content/level_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/course_objects.h"
#include "content/course_path.h"
#include "content/level_rules.h"
#include "game/level_controller.h"
#include "game/scene_levels_provider.h"
#include "gameplay/course_progress.h"
#include "gameplay/interactible_objects_ballance.h"
#include "gameplay/player.h"
#include "platform/core/scene_operations.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"
#include "tests/content/level_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

LevelData GoodLevel() {
  std::string error;
  auto level = ReadLevel(kGoodLevel, kTestFile, error);
  EXPECT_TRUE(level) << error;
  return *level;
}

class LevelBuilderTest : public EngineFixture {
 protected:
  LevelBuilderTest() : level(GoodLevel()), path(level) {
    scene().Instantiate(LevelTemplate(std::make_shared<const LevelData>(level)));
    Step();
  }
  size_t Tagged(const char* tag) const { return engine->FindAllWithTag(tag).size(); }
  // Distance from a point on the road to the wall in that direction (0 when none is hit).
  static float WallDistance(Vec3 from, Vec3 direction) {
    RayHit hit;
    if (!Physics::Raycast(from + Vec3{0, 0.5f, 0}, direction, hit, Physics::kUnlimited, Layers::MaskOf({"Wall"}),
                          TriggerHits::Ignore)) {
      return 0;
    }
    return hit.distance;
  }

  LevelData level;
  CoursePath path;
};

TEST_F(LevelBuilderTest, EveryObjectIsThereWithItsTag) {
  EXPECT_EQ(Tagged("Money"), 3u + 1 + 4 + 1 + 3 + 1) << "money rows count item by item";
  EXPECT_EQ(Tagged("GreenGate"), 1u);
  EXPECT_EQ(Tagged("RedGate"), 1u);
  EXPECT_EQ(Tagged("Obstacle"), 1u);
  EXPECT_EQ(Tagged("Enemy"), 1u);
  EXPECT_EQ(Tagged("Casino"), 1u);
  EXPECT_EQ(Tagged("Finish"), 1u);
  EXPECT_EQ(Tagged("ChangeR"), 1u);
  EXPECT_EQ(Tagged("ChangeL"), 1u);
}

TEST_F(LevelBuilderTest, RunnerStartsAtTheStartWithTheLevelsMeterAndBalance) {
  Player* player = engine->FindComponent<Player>();
  ASSERT_NE(player, nullptr);
  const Vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.z, kRunnerStart, 1e-4);
  ASSERT_TRUE(player->slider);
  EXPECT_FLOAT_EQ(player->slider->fillAmount, level.startMoney);
  ASSERT_NE(InteractibleObjectsBallance::Instance, nullptr);
  EXPECT_FLOAT_EQ(InteractibleObjectsBallance::Instance->obstacleMinusVal, level.balance.obstacleMinusVal);
  EXPECT_FLOAT_EQ(InteractibleObjectsBallance::Instance->gateAddVal, level.balance.gateAddVal);
  ASSERT_NE(LevelController::Instance, nullptr);
}

TEST_F(LevelBuilderTest, WallsBoundTheRoadAtHalfTheWidthAlongEveryPiece) {
  const float half = level.HalfWidth();
  // Along each piece, away from its corners, and where the road reaches back under the camera.
  for (float d : {-8.0f, 2.0f, 50.0f, 94.0f, 106.0f, 130.0f, 154.0f, 166.0f, 199.0f}) {
    const CoursePoint p = path.At(std::max(d, 0.0f));
    const Vec3 from = d < 0 ? p.position + p.forward * d : p.position;
    EXPECT_NEAR(WallDistance(from, p.right), half, 1e-3) << "right wall at distance " << d;
    EXPECT_NEAR(WallDistance(from, p.right * -1.0f), half, 1e-3) << "left wall at distance " << d;
  }
  // The road ends in a wall across.
  const CoursePoint end = path.At(190);
  EXPECT_NEAR(WallDistance(end.position, end.forward), 10, 1e-3);
}

TEST_F(LevelBuilderTest, CornersAreClosedOnTheOutsideAndOpenOnTheInside) {
  const float half = level.HalfWidth();
  // The right turn at 100: coming along +Z, the far side of the corner is closed...
  const CoursePoint before = path.At(99.99f);
  EXPECT_NEAR(WallDistance(path.At(100).position, before.forward), half, 1e-3);
  // ...and the left side too, while the right side opens onto the next piece.
  EXPECT_NEAR(WallDistance(path.At(100).position, before.right * -1.0f), half, 1e-3);
  EXPECT_GT(WallDistance(path.At(100).position, before.right), 50) << "the next piece runs that way";
}

TEST_F(LevelBuilderTest, TurnMarkersStandWhereTheRunnerComesOutOnTheNextCentreLine) {
  for (const CourseCorner& c : path.corners()) {
    const char* tag = c.side == TurnSide::Right ? "ChangeR" : "ChangeL";
    const auto markers = engine->FindAllWithTag(tag);
    ASSERT_EQ(markers.size(), 1u) << tag;
    const Vec3 expected = path.At(c.distance - kTurnOffset).position;
    const Vec3 at = markers[0]->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-3) << tag;
    EXPECT_NEAR(at.z, expected.z, 1e-3) << tag;
  }
}

TEST_F(LevelBuilderTest, ObjectsStandAtTheirDistanceAndOffset) {
  const auto finish = engine->FindAllWithTag("Finish");
  ASSERT_EQ(finish.size(), 1u);
  const Vec3 f = path.At(198).position;
  EXPECT_NEAR(finish[0]->transform().position().x, f.x, 1e-3);
  EXPECT_NEAR(finish[0]->transform().position().z, f.z, 1e-3);
  // The obstacle at 60, offset 1: on the first piece, right of the centre line.
  const auto obstacles = engine->FindAllWithTag("Obstacle");
  ASSERT_EQ(obstacles.size(), 1u);
  EXPECT_NEAR(obstacles[0]->transform().position().x, 1, 1e-3);
  EXPECT_NEAR(obstacles[0]->transform().position().z, 60, 1e-3);
  // The casino at 130, offset 1, on the second piece (along +X, right is -Z).
  const Vec3 casino = path.At(130, 1).position;
  bool found = false;
  for (SceneObject* o : engine->FindAllWithTag("Casino")) {
    const Vec3 at = o->transform().TransformPoint({0, 0, kCasinoDepth / 2});  // the building's middle
    found = found || (std::fabs(at.x - casino.x) < 1e-3 && std::fabs(at.z - casino.z) < 1e-3);
  }
  EXPECT_TRUE(found);
}

// A runner-sized probe that records the tags it touches.
class ContactLog : public Component {
 public:
  std::vector<std::string> tags;
  void OnTriggerContact(Collider& other) override { tags.push_back(other.object().tag()); }
};

TEST_F(LevelBuilderTest, NoLineAcrossAGatePairTouchesBothGates) {
  SceneObject& probe = Create("Probe");
  probe.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.isTrigger = true;
    c.center = {0, 1, 0};
    c.size = {0.8f, 2, 0.8f};  // the runner's collider
  });
  probe.AddComponent<MovingBody>();
  ContactLog& log = probe.AddComponent<ContactLog>();
  // Runs through the pair at 40 (green on the left) along a line at `offset`: the gates touched.
  auto gatesAlong = [&](float offset) {
    log.tags.clear();
    for (float d = 36; d < 44; d += 0.1f) {
      probe.transform().SetPosition(path.At(d, offset).position);
      Step();
    }
    probe.transform().SetPosition(path.At(30, offset).position);
    Step();
    std::vector<std::string> gates;
    for (const std::string& tag : log.tags) {
      if (tag == "GreenGate" || tag == "RedGate") gates.push_back(tag);
    }
    return gates;
  };
  const float half = level.HalfWidth();
  for (float offset = -half + 0.4f; offset <= half - 0.4f; offset += 0.05f) {
    EXPECT_LE(gatesAlong(offset).size(), 1u) << "at offset " << offset;
  }
  EXPECT_TRUE(gatesAlong(0).empty()) << "the seam takes neither gate";
  EXPECT_EQ(gatesAlong(-half / 2), std::vector<std::string>{"GreenGate"});
  EXPECT_EQ(gatesAlong(half / 2), std::vector<std::string>{"RedGate"});
  EXPECT_EQ(gatesAlong(-half + 0.45f), std::vector<std::string>{"GreenGate"}) << "along the wall too";
}

TEST_F(LevelBuilderTest, TheProgressBarFillsWithTheDistanceRunTowardsTheFinish) {
  const CourseProgress* progress = engine->FindComponent<CourseProgress>();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(progress->bar && progress->bar->bar);
  const Image& fill = *progress->bar->bar;
  Player* player = engine->FindComponent<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0) << "at the start";
  // Along the centre line and off it, before, in and after both corners (100 and 160), to the
  // finish at 198; the runner starts at 2.
  struct Point {
    float distance, offset;
  };
  for (const Point p : {Point{30, 1.5f}, Point{99, -2}, Point{101, 0}, Point{130, 2}, Point{159, 0}, Point{175, -1},
                        Point{198, 0}}) {
    player->transform().SetPosition(path.At(p.distance, p.offset).position);
    Step();
    EXPECT_NEAR(fill.fillAmount, (p.distance - kRunnerStart) / (198 - kRunnerStart), 0.02f) << "at " << p.distance;
  }
  player->transform().SetPosition(path.At(20).position);
  Step();
  EXPECT_FLOAT_EQ(fill.fillAmount, 1) << "it never goes back";
}

class LevelScenesTest : public EngineFixture {};

TEST_F(LevelScenesTest, SceneSourceLoadsTheSameCourseFromTheLevelFiles) {
  std::vector<LevelData> levels{GoodLevel(), GoodLevel()};
  levels[1].name = "Second";
  engine->RegisterScene("Main", nullptr);
  EXPECT_EQ(RegisterLevelScenes(*engine, levels), 1);
  EXPECT_EQ(engine->buildSceneCount(), 3);
  SceneLevelsProvider& provider = Create("Levels").AddComponent<SceneLevelsProvider>();
  EXPECT_EQ(provider.LevelsCount(), 2);
  bool loaded = false;
  provider.OnLevelLoaded.Add([&loaded] { loaded = true; });
  provider.LoadLevel(1);
  for (int i = 0; i < 20 && !loaded; ++i) Step();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(engine->loadedScenes().size(), 2u);
  const Scene& levelScene = *engine->loadedScenes()[1];
  EXPECT_EQ(levelScene.name(), "Second");
  EXPECT_NE(levelScene.Find("Second"), nullptr) << "the level's root";
  EXPECT_EQ(levelScene.FindAllWithTag("Finish").size(), 1u);
  EXPECT_EQ(levelScene.FindAllWithTag("Money").size(), 13u);
}

}  // namespace
