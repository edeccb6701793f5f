// The difficulty table: its JSON reads back to the same table, shards merge into the table one
// run gives, and shards that do not belong together are refused with the reason.
#include "app/difficulty/difficulty_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writing a table needs a target as well, so both sides of each comparison use this one; tables
// written with different targets could differ even where their sums agree.
DifficultyTarget Target() {
  DifficultyTarget t;
  t.passRate = {{1, 0.95}, {10, 0.6}};
  t.bandWidth = 0.2;
  t.spike = 0.15;
  return t;
}

// A table of three levels with made-up sums; `part` scales them (a shard holds a share).
DifficultyTable Table(int shard = 1, int shards = 1, int64_t part = 1) {
  DifficultyTable t;
  // The count for the whole run, which `part` does not scale: three shards with 100 players a
  // level make up the 300.
  t.players = 300;
  // The largest 64-bit value, which a double cannot hold exactly, so a seed that passed through
  // floating point on its way back would be noticed.
  t.seed = 18446744073709551615ull;
  t.shard = shard;
  t.shards = shards;
  t.populationFile = "players.json";
  t.populationDigest = "0123456789abcdef";
  t.targetFile = "target.json";
  t.targetDigest = "fedcba9876543210";
  for (int i = 0; i < 3; ++i) {
    DifficultyRow row;
    row.key = {"0" + std::to_string(i + 1) + ".json", i + 1};
    // The quotes in the name make both writers escape it.
    row.name = "Level \"" + std::to_string(i + 1) + "\"";
    row.digest = "digest" + std::to_string(i);
    LevelTotals& s = row.totals;
    // The sums agree with each other: passed and gaveUp add up to the players (98 + 2 on the first
    // level, 88 + 12 on the third), and so do the five final statuses. They differ from level to
    // level, so swapped rows show.
    s.players = 100 * part;
    s.passedFirst = (90 - 20 * i) * part;
    s.passed = (98 - 5 * i) * part;
    s.gaveUp = (2 + 5 * i) * part;
    s.attemptsToPass = (110 + 30 * i) * part;
    s.attempts = (115 + 40 * i) * part;
    s.hazards = (300 + 7 * i) * part;
    s.playFrames = (1000000 + 13 * i) * part;
    s.lowestMeterMicro = (20000000 + 17 * i) * part;
    s.finalStatus = {10 * part, 20 * part, 30 * part, 25 * part, 15 * part};
    t.rows.push_back(row);
  }
  return t;
}

TEST(DifficultyTableTest, TheJsonReadsBackToTheSameTable) {
  const DifficultyTable table = Table(2, 3);
  const std::string json = TableJson(table, Target());
  std::string error;
  const auto back = ReadTableJson(json, "difficulty.json", error);
  ASSERT_TRUE(back) << error;
  // Writing the table again and comparing the text covers every field the JSON holds at once.
  EXPECT_EQ(TableJson(*back, Target()), json);
  EXPECT_EQ(back->seed, table.seed);
  EXPECT_EQ(back->shard, 2);
  EXPECT_EQ(back->rows[2].totals.lowestMeterMicro, table.rows[2].totals.lowestMeterMicro);
  // Derived figures of the first level: 90 of 100 pass at once, 110 attempts over 98 passes give
  // 1.1224, and 2 of 100 give up.
  for (const char* key : {"\"file\": \"01.json\"", "\"players\": 100", "\"first_attempt_pass_rate\": 0.9",
                          "\"mean_attempts\": 1.1224", "\"gave_up_rate\": 0.02", "\"levels\": ["}) {
    EXPECT_NE(json.find(key), std::string::npos) << key;
  }
}

TEST(DifficultyTableTest, ShardsMergeIntoTheTableOfTheWholeRun) {
  // The shards come out of order, with the file names in the same order as the tables.
  const std::vector<DifficultyTable> shards = {Table(2, 3, 1), Table(1, 3, 1), Table(3, 3, 1)};
  std::string error;
  const auto merged = MergeShards(shards, {"b.json", "a.json", "c.json"}, error);
  ASSERT_TRUE(merged) << error;
  // The merged table must present itself as shard 1 of 1 with every sum tripled, such as 3 x 100 =
  // 300 players on a level.
  EXPECT_EQ(TableJson(*merged, Target()), TableJson(Table(1, 1, 3), Target()));
  EXPECT_EQ(TableCsv(*merged, Target()), TableCsv(Table(1, 1, 3), Target()));
}

TEST(DifficultyTableTest, ShardsThatDoNotBelongTogetherAreRefused) {
  std::string error;
  EXPECT_FALSE(MergeShards({Table(1, 3), Table(3, 3)}, {"a.json", "c.json"}, error));
  EXPECT_EQ(error, "shards missing: 2 of 3");
  EXPECT_FALSE(MergeShards({Table(1, 2), Table(1, 2)}, {"a.json", "b.json"}, error));
  EXPECT_EQ(error, "b.json: shard 1 of 2 is given twice");
  // Shards 1 and 2 of 2 are complete here and below, so the one changed field is the only ground
  // for refusal.
  DifficultyTable otherSeed = Table(2, 2);
  otherSeed.seed = 5;
  EXPECT_FALSE(MergeShards({Table(1, 2), otherSeed}, {"a.json", "b.json"}, error));
  EXPECT_EQ(error, "b.json: the seed differs from a.json");
  DifficultyTable otherLevel = Table(2, 2);
  // The level keeps its file name and number; the digest alone tells that its content is another.
  otherLevel.rows[1].digest = "changed";
  EXPECT_FALSE(MergeShards({Table(1, 2), otherLevel}, {"a.json", "b.json"}, error));
  EXPECT_EQ(error, "b.json: level 02.json differs from a.json");
  DifficultyTable otherPopulation = Table(2, 2);
  otherPopulation.populationDigest = "changed";
  EXPECT_FALSE(MergeShards({Table(1, 2), otherPopulation}, {"a.json", "b.json"}, error));
  EXPECT_EQ(error, "b.json: the population differs from a.json");
}

TEST(DifficultyTableTest, ABrokenTableFileIsNamed) {
  std::string json = TableJson(Table(), Target());
  // The 18 characters replaced are the key with its value 90, which only the first level has. The
  // text stays valid JSON, so it is the range check that refuses it, naming levels[0].
  json.replace(json.find("\"passed_first\": 90"), 18, "\"passed_first\": -1");
  std::string error;
  EXPECT_FALSE(ReadTableJson(json, "d.json", error));
  EXPECT_EQ(error, "d.json: levels[0].totals.passed_first: -1 is below 0");
  EXPECT_FALSE(ReadTableJson("{}", "d.json", error));
  EXPECT_EQ(error, "d.json: format: missing");
}

}  // namespace
