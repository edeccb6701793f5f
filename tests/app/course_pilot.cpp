// The course pilot on small courses made for one thing each: it takes the money beside a
// barrier and misses the barrier, passes a walking enemy where the enemy will not be, takes the
// good side of a gate pair, and in the reckless style steers into what the play style avoids.
// The pilot keeps where far objects stand: one moved by far into the runner's way while the
// run goes on is still missed.
#include "app/course_pilot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/level_trial.h"
#include "content/level_reader.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/core/core.h"
#include "platform/log/log.h"

namespace {

// A straight road of 160 with the given objects and a finish at its end (`losable` must say
// whether there is a hazard that can lose it).
LevelData Course(const std::string& objects, float startMoney = 0.5f, bool losable = true) {
  const std::string text = R"({"format": 1, "name": "Pilot Course", "losable": )" + std::string(losable ? "true" : "false") +
                           R"(, "startMoney": )" + std::to_string(startMoney) +
                           R"(, "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15,
      "gateMinusVal": -0.2, "gateAddVal": 0.2},
    "course": {"width": 6, "pieces": [{"length": 160}]},
    "objects": [)" + objects + R"({"kind": "finish", "distance": 157}]})";
  std::string error;
  auto level = ReadLevel(text, "pilot.json", error);
  EXPECT_TRUE(level) << error;
  return level ? *level : LevelData{};
}

class CoursePilotTest : public testing::Test {
 protected:
  CoursePilotTest() { Log::Quiet(); }
};

TEST_F(CoursePilotTest, TakesTheMoneyBesideABarrierAndMissesTheBarrier) {
  // Barriers across the middle and the left, money in the right lane past each of them.
  const LevelData level = Course(R"(
    {"kind": "obstacle", "distance": 30, "offset": -1, "width": 3.5}, {"kind": "money", "distance": 29, "offset": 2},
    {"kind": "obstacle", "distance": 60, "offset": 1, "width": 3.5}, {"kind": "money", "distance": 59, "offset": -2},
    {"kind": "obstacle", "distance": 90, "offset": -1, "width": 3.5}, {"kind": "money", "distance": 89, "offset": 2},)");
  const TrialResult play = RunLevelTrial(level, CoursePilot::Style::Play);
  EXPECT_EQ(play.outcome, "won");
  EXPECT_EQ(play.money, 3);
  EXPECT_EQ(play.hazards, 0);
  const TrialResult reckless = RunLevelTrial(level, CoursePilot::Style::Reckless);
  EXPECT_EQ(reckless.money, 0);
  EXPECT_EQ(reckless.hazards, 3);
}

TEST_F(CoursePilotTest, PassesWalkingEnemiesWhereTheyWillNotBe) {
  // Enemies walking across the whole road, met at different moments of their walk.
  std::string objects;
  for (int d = 24; d <= 144; d += 15) {
    const bool even = d % 2 == 0;
    objects += R"({"kind": "enemy", "distance": )" + std::to_string(d) + R"(, "offset": )" + (even ? "-2.2" : "2.2") +
               R"(, "patrolTo": )" + (even ? "2.2" : "-2.2") + "},";
  }
  const LevelData level = Course(objects);
  const TrialResult play = RunLevelTrial(level, CoursePilot::Style::Play);
  EXPECT_EQ(play.outcome, "won");
  EXPECT_EQ(play.hazards, 0);
  const TrialResult reckless = RunLevelTrial(level, CoursePilot::Style::Reckless);
  EXPECT_EQ(reckless.outcome, "lost");
}

TEST_F(CoursePilotTest, TakesTheGoodSideOfEveryGatePair) {
  const LevelData level = Course(R"(
    {"kind": "gates", "distance": 30, "green": "left"}, {"kind": "gates", "distance": 40, "green": "right"},
    {"kind": "gates", "distance": 50, "green": "left"}, {"kind": "gates", "distance": 58, "green": "right"},)",
                                 0.25f);
  const TrialResult play = RunLevelTrial(level, CoursePilot::Style::Play);
  EXPECT_EQ(play.outcome, "won");
  EXPECT_EQ(play.gates, 4);
  EXPECT_EQ(play.hazards, 0);
  const TrialResult reckless = RunLevelTrial(level, CoursePilot::Style::Reckless);
  EXPECT_EQ(reckless.gates, 0);
  EXPECT_EQ(reckless.outcome, "lost") << "three red gates from a quarter-full meter";
}

TEST_F(CoursePilotTest, TrialMeasuresTheRunFromItsStartToTheFinish) {
  const TrialResult play = RunLevelTrial(Course("", 0.5f, false), CoursePilot::Style::Play);
  EXPECT_EQ(play.outcome, "won");
  // From the first drag at distance 2 to the finish's trigger at 157 - 0.5, at 5 units a second.
  EXPECT_NEAR(play.seconds, (157 - 0.5 - 0.4 - 2) / 5.0, 0.1);
  EXPECT_GT(play.gameSeconds, play.seconds) << "start-up comes before the run";
}

TEST_F(CoursePilotTest, MissesABarrierMovedIntoItsWayDuringTheRun) {
  // A barrier far ahead in the middle and money to the right of where it is moved to: once the
  // runner is at 20 the barrier comes to 60, across the middle and the left.
  const LevelData level = Course(R"(
    {"kind": "obstacle", "distance": 150, "offset": 0, "width": 3.5}, {"kind": "money", "distance": 59, "offset": 2},)");
  bool moved = false;
  std::vector<std::string> contacts;
  EventToken token{};
  const TrialResult result = RunLevelTrial(level, CoursePilot::Style::Play, 60, [&](CoursePilot& pilot, Engine& engine) {
    pilot.BeforeFrame();
    Player* runner = pilot.runner();
    if (!runner) return;
    if (!token) token = runner->OnContact.Add([&contacts](const std::string& tag) { contacts.push_back(tag); });
    if (!moved && runner->transform().position().z >= 20) {
      SceneObject* barrier = engine.FindWithTag(TagsManager::Obstacle);
      ASSERT_NE(barrier, nullptr);
      Transform& t = barrier->transform();
      t.SetPosition(t.position() + Vec3{-1, 0, -90});
      moved = true;
    }
  });
  ASSERT_TRUE(moved);
  EXPECT_EQ(result.outcome, "won");
  EXPECT_EQ(contacts, std::vector<std::string>({TagsManager::Money, TagsManager::Finish}));
}

}  // namespace
