// The difficulty estimate: the figures are the same on any number of workers, and the shards of
// a run add up to the whole run; the attempt limit and giving up end a player's go; and the
// figures people read come from the sums as they say.
#include "app/difficulty/difficulty_estimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_reader.h"
#include "platform/log/log.h"

namespace {

// Wraps the given objects in a complete level and reads it with the real reader. The text of
// `objects` must end with a comma, since the finish is appended right after it. A failed read is
// recorded with EXPECT, as ASSERT cannot be used in a function that returns a value, and an empty
// level is returned so that the caller can go on.
LevelData Course(const std::string& file, const std::string& objects) {
  const std::string text = R"({"format": 1, "name": "Estimate Course", "startMoney": 0.25,
    "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15,
      "gateMinusVal": -0.2, "gateAddVal": 0.2},
    "course": {"width": 6, "pieces": [{"length": 150}]},
    "objects": [)" + objects + R"({"kind": "finish", "distance": 147}]})";
  std::string error;
  auto level = ReadLevel(text, file, error);
  EXPECT_TRUE(level) << error;
  return level ? *level : LevelData{};
}

// Two short levels a simulated player may lose.
std::vector<LevelData> TwoLevels() {
  // The second course weaves: each obstacle is 3 wide on a road of 6, and the offsets -1.5, 1.5,
  // -1.5 block the left half, the right half and the left half again. The file names give the
  // levels the numbers 1 and 2.
  return {Course("01.json", R"({"kind": "enemy", "distance": 20, "offset": -2, "patrolTo": 2},
            {"kind": "obstacle", "distance": 30, "offset": 1, "width": 2},
            {"kind": "enemy", "distance": 40, "offset": 2, "patrolTo": -2},
            {"kind": "money", "distance": 60, "offset": 0, "count": 5},)"),
          Course("02.json", R"({"kind": "obstacle", "distance": 20, "offset": -1.5, "width": 3},
            {"kind": "obstacle", "distance": 26, "offset": 1.5, "width": 3},
            {"kind": "obstacle", "distance": 32, "offset": -1.5, "width": 3},)")};
}

// The shipped population made weak, so that the courses are lost now and then.
Population Weak() {
  // Only the mean skill and the attempt limit are replaced; the other fields keep the values of
  // the shipped file, so a change there also changes how these tests play.
  std::string error;
  auto p = ReadPopulationFile(DefaultPopulationFile(), error);
  EXPECT_TRUE(p) << error;
  Population weak = p ? *p : Population{};
  weak.skillMean = 0.15;
  weak.attemptLimit = 3;
  return weak;
}

// Compares the raw sums exactly, with no tolerance. A new field in LevelTotals has to be added
// here too, or a difference in it goes unnoticed.
void ExpectSameTotals(const LevelTotals& a, const LevelTotals& b) {
  EXPECT_EQ(a.players, b.players);
  EXPECT_EQ(a.passedFirst, b.passedFirst);
  EXPECT_EQ(a.passed, b.passed);
  EXPECT_EQ(a.gaveUp, b.gaveUp);
  EXPECT_EQ(a.attemptsToPass, b.attemptsToPass);
  EXPECT_EQ(a.attempts, b.attempts);
  EXPECT_EQ(a.timeouts, b.timeouts);
  EXPECT_EQ(a.hazards, b.hazards);
  EXPECT_EQ(a.playFrames, b.playFrames);
  EXPECT_EQ(a.lowestMeterMicro, b.lowestMeterMicro);
  EXPECT_EQ(a.finalStatus, b.finalStatus);
}

class DifficultyEstimateTest : public testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so the log is quiet before any of them
  // starts.
  DifficultyEstimateTest() { Log::Quiet(); }
};

TEST_F(DifficultyEstimateTest, TheFiguresAreTheSameOnAnyWorkersAndShardsAddUpToTheWholeRun) {
  const std::vector<LevelData> levels = TwoLevels();
  const Population population = Weak();
  EstimateSettings settings;
  settings.players = 9;
  settings.seed = 3;
  settings.workers = 1;
  std::vector<LevelEstimate> one, three;
  std::string error;
  ASSERT_TRUE(EstimateLevels(levels, population, settings, one, error)) << error;
  settings.workers = 3;
  ASSERT_TRUE(EstimateLevels(levels, population, settings, three, error)) << error;
  ASSERT_EQ(one.size(), 2u);
  for (size_t l = 0; l < 2; ++l) ExpectSameTotals(one[l].totals, three[l].totals);
  EXPECT_EQ(one[0].key.file, "01.json");
  EXPECT_EQ(one[1].key.number, 2);
  EXPECT_EQ(one[0].totals.players, 9);
  // If everybody passed at once, attempts would equal passedFirst and the comparisons would cover
  // hardly any play; a higher count proves that some attempts failed.
  EXPECT_GT(one[0].totals.attempts, one[0].totals.passedFirst) << "the course should be lost now and then";

  std::vector<LevelTotals> sums(2);
  settings.shards = 3;
  // Shards count from 1, and the settings field itself is the loop variable, so each pass
  // estimates the next share. The workers stay at 3 while the sums are compared with the run on
  // one worker.
  for (settings.shard = 1; settings.shard <= 3; ++settings.shard) {
    std::vector<LevelEstimate> part;
    ASSERT_TRUE(EstimateLevels(levels, population, settings, part, error)) << error;
    for (size_t l = 0; l < 2; ++l) sums[l].Add(part[l].totals);
  }
  for (size_t l = 0; l < 2; ++l) ExpectSameTotals(sums[l], one[l].totals);
}

TEST_F(DifficultyEstimateTest, TheAttemptLimitAndGivingUpEndAPlayersGo) {
  // Barriers across the whole road: nobody passes, the third one touched loses.
  const LevelData blocked = Course("blocked.json", R"({"kind": "obstacle", "distance": 20, "offset": 0, "width": 6},
      {"kind": "obstacle", "distance": 30, "offset": 0, "width": 6}, {"kind": "obstacle", "distance": 40, "offset": 0, "width": 6},)");
  Population population = Weak();
  population.attemptLimit = 4;
  // With no chance of quitting, only the limit of 4 can end the go.
  population.quitAfterFail = 0;
  PlayerOnLevel stubborn = PlayLevel(blocked, "blocked.json", population, 1, 0);
  EXPECT_EQ(stubborn.attempts, 4);
  EXPECT_EQ(stubborn.passed, 0);
  EXPECT_EQ(stubborn.gaveUp, 1);
  // Four attempts, each touching three barriers.
  EXPECT_EQ(stubborn.hazards, 12);
  // Quitting is now certain after a failure, so the go ends at the first attempt although the
  // limit would allow four.
  population.quitAfterFail = 1;
  PlayerOnLevel quitter = PlayLevel(blocked, "blocked.json", population, 1, 0);
  EXPECT_EQ(quitter.attempts, 1);
  EXPECT_EQ(quitter.gaveUp, 1);
  EXPECT_EQ(quitter.finalStatus, 0);  // hobo
}

TEST_F(DifficultyEstimateTest, TheFiguresComeFromTheSums) {
  LevelTotals t;
  // The three players add up to 6 attempts, 17 hazards, 140 seconds at 60 frames each, and lowest
  // meters of 200000 + 150000 + 20000 = 370000 millionths. The second and third players give the
  // meter as a sum over their attempts.
  t.Add(PlayerOnLevel{1, 1, 0, 0, 2, 3, 60 * 30, 200000});          // passed at once
  t.Add(PlayerOnLevel{3, 1, 0, 0, 9, 1, 60 * 90, 3 * 50000});       // passed on the third try
  t.Add(PlayerOnLevel{2, 0, 1, 0, 6, 0, 60 * 20, 2 * 10000});       // gave up after two
  const LevelFigures f = FiguresOf(t);
  EXPECT_DOUBLE_EQ(f.firstAttemptPassRate, 1.0 / 3);
  EXPECT_DOUBLE_EQ(f.passRate, 2.0 / 3);
  ASSERT_TRUE(f.meanAttempts);
  // Only those who passed count: (1 + 3) / 2 = 2. The two attempts of the player who gave up are
  // left out here but are part of the 6 that the per-attempt figures divide by.
  EXPECT_DOUBLE_EQ(*f.meanAttempts, 2.0);
  EXPECT_DOUBLE_EQ(f.gaveUpRate, 1.0 / 3);
  EXPECT_DOUBLE_EQ(f.attemptPassRate, 2.0 / 6);
  EXPECT_DOUBLE_EQ(f.hazardsPerAttempt, 17.0 / 6);
  EXPECT_DOUBLE_EQ(f.lowestMeter, 0.37 / 6);
  EXPECT_DOUBLE_EQ(f.secondsPerAttempt, 140.0 / 6);
  EXPECT_DOUBLE_EQ(f.secondsPerPlayer, 140.0 / 3);
  EXPECT_DOUBLE_EQ(f.finalStatus[0], 1.0 / 3);
  EXPECT_DOUBLE_EQ(f.finalStatus[3], 1.0 / 3);
  // With nobody passing there is no mean to give, so the value is absent instead of zero.
  EXPECT_FALSE(FiguresOf(LevelTotals{}).meanAttempts);
}

TEST_F(DifficultyEstimateTest, ALevelIsNumberedByItsFileNameElseByItsPlace) {
  LevelData a, b, c;
  a.file = "content/levels/09.json";
  b.file = "/tmp/bonus.json";
  c.file = "17-generated.json";
  // The folder is dropped from the key and leading digits give the number, even with text after
  // them as in 17-generated.json. A name without such digits falls back on its place, here the
  // second.
  const std::vector<LevelKey> keys = KeysOf({a, b, c});
  EXPECT_EQ(keys[0].file, "09.json");
  EXPECT_EQ(keys[0].number, 9);
  EXPECT_EQ(keys[1].number, 2);
  EXPECT_EQ(keys[2].number, 17);
}

}  // namespace
