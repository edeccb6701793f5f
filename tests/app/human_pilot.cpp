// The human pilot: a run follows from its profile and seed alone; a person's limits cost what
// they would (a late, short-sighted, slow player misses money a sharp one takes); greed takes
// money a cautious player leaves beside a hazard; and on a shipped level a novice of the shipped
// population loses where an expert wins.
#include "app/human_pilot.h"

#include <gtest/gtest.h>

#include <string>

#include "app/level_trial.h"
#include "app/skill_profile.h"
#include "content/level_folder.h"
#include "content/level_reader.h"
#include "platform/log/log.h"

namespace {

LevelData Course(const std::string& objects, bool losable = true) {
  const std::string text = R"({"format": 1, "name": "Human Course", "startMoney": 0.5, "losable": )" +
                           std::string(losable ? "true" : "false") + R"(,
    "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15,
      "gateMinusVal": -0.2, "gateAddVal": 0.2},
    "course": {"width": 6, "pieces": [{"length": 160}]},
    "objects": [)" + objects + R"({"kind": "finish", "distance": 157}]})";
  std::string error;
  auto level = ReadLevel(text, "human.json", error);
  EXPECT_TRUE(level) << error;
  return level ? *level : LevelData{};
}

// A steady player: quick, far-sighted, with a calm finger and no lapses.
SkillProfile Sharp() {
  SkillProfile p;
  p.reactionSeconds = 0.1;
  p.lookAhead = 20;
  p.sideSpeed = 8;
  p.steerGain = 8;
  p.aimTolerance = 0.1;
  p.aimWobble = 0.02;
  p.speedNoise = 0.05;
  p.overshootSeconds = 0;
  p.driftPixels = 0.5;
  p.lapsesPerMinute = 0;
  p.greed = 0;
  return p;
}

class HumanPilotTest : public testing::Test {
 protected:
  HumanPilotTest() { Log::Quiet(); }
};

TEST_F(HumanPilotTest, TheSameProfileAndSeedPlayTheSameRunAndAnotherSeedAnother) {
  const LevelData level = Course(R"(
    {"kind": "money", "distance": 20, "offset": -2, "count": 5},
    {"kind": "obstacle", "distance": 50, "offset": 0, "width": 3},
    {"kind": "enemy", "distance": 80, "offset": -2, "patrolTo": 2},
    {"kind": "money", "distance": 100, "offset": 2, "count": 5},)");
  SkillProfile profile = Sharp();
  profile.aimWobble = 0.5;
  profile.lapsesPerMinute = 10;
  HumanPilot a(profile, 7), b(profile, 7), c(profile, 8);
  const TrialResult ra = RunLevelTrial(level, a), rb = RunLevelTrial(level, b), rc = RunLevelTrial(level, c);
  EXPECT_EQ(ra.outcome, rb.outcome);
  EXPECT_EQ(ra.frames, rb.frames);
  EXPECT_EQ(ra.money, rb.money);
  EXPECT_EQ(ra.hazards, rb.hazards);
  EXPECT_EQ(ra.lowestMeter, rb.lowestMeter);
  EXPECT_NE(ra.frames, rc.frames);  // another seed starts at another moment
}

TEST_F(HumanPilotTest, ALateShortSightedSlowPlayerMissesMoneyASharpOneTakes) {
  // Single money items far to either side, one after another.
  std::string objects;
  for (int d = 20; d <= 140; d += 8) {
    objects += R"({"kind": "money", "distance": )" + std::to_string(d) + R"(, "offset": )" + (d % 16 ? "2.4" : "-2.4") +
               "},";
  }
  const LevelData level = Course(objects, false);
  SkillProfile slow = Sharp();
  slow.reactionSeconds = 0.9;
  slow.lookAhead = 4;
  slow.sideSpeed = 2;
  HumanPilot sharpPilot(Sharp(), 1), slowPilot(slow, 1);
  const TrialResult sharp = RunLevelTrial(level, sharpPilot), late = RunLevelTrial(level, slowPilot);
  EXPECT_EQ(sharp.outcome, "won");
  EXPECT_GE(sharp.money, 13) << "of 16";
  EXPECT_LE(late.money, sharp.money / 2);
}

TEST_F(HumanPilotTest, GreedTakesMoneyThatCautionLeavesBesideAHazard) {
  // Money just beside a block: taking it means passing the block closer than a cautious player
  // would.
  std::string objects;
  for (int d = 25; d <= 145; d += 20) {
    objects += R"({"kind": "obstacle", "distance": )" + std::to_string(d) + R"(, "offset": 0, "width": 0.8},)";
    objects += R"({"kind": "money", "distance": )" + std::to_string(d) + R"(, "offset": 1},)";
  }
  const LevelData level = Course(objects);
  SkillProfile cautious = Sharp();
  cautious.clearance = 1.3;
  SkillProfile greedy = cautious;
  greedy.greed = 0.95;
  int cautiousMoney = 0, greedyMoney = 0;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    HumanPilot c(cautious, seed), g(greedy, seed);
    cautiousMoney += RunLevelTrial(level, c).money;
    greedyMoney += RunLevelTrial(level, g).money;
  }
  EXPECT_LE(cautiousMoney, 3) << "of 21";
  EXPECT_GE(greedyMoney, 12) << "of 21";
}

TEST_F(HumanPilotTest, OnAShippedLevelANoviceLosesWhereAnExpertWins) {
  std::string error;
  const auto population = ReadPopulationFile(DefaultPopulationFile(), error);
  ASSERT_TRUE(population) << error;
  const LevelList levels = ReadLevelFiles({DefaultLevelFolder() + "/09.json"});
  ASSERT_EQ(levels.levels.size(), 1u);
  int noviceWins = 0, expertWins = 0;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    HumanPilot novice(ProfileAt(*population, 0), seed), expert(ProfileAt(*population, 1), seed);
    noviceWins += RunLevelTrial(levels.levels.front(), novice).outcome == "won";
    expertWins += RunLevelTrial(levels.levels.front(), expert).outcome == "won";
  }
  EXPECT_LE(noviceWins, 2);
  EXPECT_EQ(expertWins, 5);
}

}  // namespace
