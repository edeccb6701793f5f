// `cashlane levels difficulty`, run as a designer would: the table and its three files, --strict
// on a flagged level, a run in shards merged into the single run's table, the players' events
// written and calibrated with, and input it cannot use.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <string>

#include "content/level_folder.h"
#include "tests/app/program_test.h"

namespace {

using program_test::Outcome;

// One short course serves the whole fixture: a patrolling enemy, an obstacle, five pieces of money
// and a finish at 147, just inside the 150 long piece. It is small so that a command playing it
// for a few players stays quick.
const std::string kLevel = R"({"format": 1, "name": "Small Course", "startMoney": 0.25,
  "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15, "gateMinusVal": -0.2,
    "gateAddVal": 0.2},
  "course": {"width": 6, "pieces": [{"length": 150}]},
  "objects": [{"kind": "enemy", "distance": 20, "offset": -2, "patrolTo": 2},
    {"kind": "obstacle", "distance": 30, "offset": 1, "width": 2}, {"kind": "money", "distance": 60, "count": 5},
    {"kind": "finish", "distance": 147}]})";

class DifficultyCommandTest : public program_test::ProgramTest {
 protected:
  // The file name matters: the table numbers a level by the digits its name begins with, so the
  // row printed for this one starts with 5 although it is the only level given. The returned path
  // goes straight into the command lines.
  std::string Level() { return Write("05.json", kLevel); }
};

TEST_F(DifficultyCommandTest, PrintsTheTableAndWritesItsFilesAndThePicture) {
  const Outcome o = Cashlane("levels difficulty --players 5 --threads 2 --out out '" + Level() + "'");
  ASSERT_EQ(o.code, 0) << o.err;
  // The 5 comes from 05.json; by its place in the list the level would be 1.
  EXPECT_NE(o.out.find("    5 05.json    Small Course"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("levels difficulty: 1 levels, 5 players, seed 1"), std::string::npos) << o.out;
  const std::string json = Read("out/difficulty.json");
  // Rates and means depend on how the run went, so for them only the key is looked for; the file
  // name and the player count are known beforehand and are matched with their values.
  for (const char* key : {"\"levels\": [", "\"file\": \"05.json\"", "\"players\": 5", "\"first_attempt_pass_rate\":",
                          "\"mean_attempts\":", "\"gave_up_rate\":", "\"lowest_meter\":", "\"final_status\":"}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << "\n" << json;
  }
  // A search with rfind from position 0 can match at the very start only, so the result 0 means
  // the file begins with this header.
  EXPECT_EQ(Read("out/difficulty.csv").rfind("number,file,name,players,first_attempt_pass_rate,", 0), 0u);
  const std::string png = Read("out/curve.png");
  // The size is asserted first because the checks below read up to byte 23, and substr throws when
  // its start lies past the end.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Bytes 16 to 23 of a PNG hold the width and height, high byte first: 0x0500 is 1280 and 0x02d0
  // is 720. The length 8 is passed because the literal starts with a zero byte and would otherwise
  // end there.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x05\x00\0\0\x02\xd0", 8)) << "1280 x 720";
}

TEST_F(DifficultyCommandTest, StrictExitsOneOnAFlaggedLevel) {
  // A band of 0 to 0.05 for the first level, which everybody passes.
  const std::string target =
      Write("target.json", R"({"format": 1, "passRate": [{"level": 1, "rate": 0}], "bandWidth": 0.1, "spike": 0.5})");
  // All ten players pass, a rate of 1.00 that even the uncertainty of so few players keeps far
  // above a band ending at 0.05. With a single level there are no neighbours, so the flag can only
  // come from the band.
  const std::string args = "levels difficulty --players 10 --target '" + target + "' '" + DefaultLevelFolder() + "/01.json'";
  const Outcome relaxed = Cashlane(args);
  // Without --strict a flag is printed but the run still succeeds; with it the same arguments exit
  // with 1, which stays distinct from the 2 given for unusable input.
  EXPECT_EQ(relaxed.code, 0) << relaxed.err;
  EXPECT_NE(relaxed.out.find("flag: 01.json \"First Steps\": first-attempt pass rate 1.00"), std::string::npos)
      << relaxed.out;
  EXPECT_EQ(Cashlane(args + " --strict").code, 1);
}

TEST_F(DifficultyCommandTest, AShardedRunMergesIntoTheSingleRunsTable) {
  const std::string level = Level();
  // Players, seed and level have to be the same in the whole run and in both shards, or the merge
  // has nothing equal to arrive at. Five players do not divide evenly by two, so the shards are of
  // unequal size.
  const std::string common = " --players 5 --seed 9 '" + level + "'";
  ASSERT_EQ(Cashlane("levels difficulty --out whole" + common).code, 0);
  // The second shard runs first, on one thread, and is also named first in the merge: neither the
  // thread count nor the order may show in the result.
  ASSERT_EQ(Cashlane("levels difficulty --shard 2/2 --threads 1 --out b" + common).code, 0);
  ASSERT_EQ(Cashlane("levels difficulty --shard 1/2 --out a" + common).code, 0);
  const Outcome merged = Cashlane("levels difficulty merge b/difficulty.json a/difficulty.json --out merged");
  ASSERT_EQ(merged.code, 0) << merged.err;
  // A shard's own table must differ from the whole one, otherwise the equality below could hold
  // without any merging.
  EXPECT_NE(Read("a/difficulty.json"), Read("whole/difficulty.json"));
  EXPECT_EQ(Read("merged/difficulty.json"), Read("whole/difficulty.json"));
  EXPECT_EQ(Read("merged/difficulty.csv"), Read("whole/difficulty.csv"));
  // Shard 1 of 2 alone is refused, and the message names the shard that is lacking.
  const Outcome missing = Cashlane("levels difficulty merge a/difficulty.json");
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "levels difficulty: shards missing: 2 of 2\n");
}

TEST_F(DifficultyCommandTest, ThePlayersEventsAreWrittenAndTheSkillIsFittedToThem) {
  const std::string level = Level();
  const Outcome written =
      Cashlane("levels difficulty --players 4 --skill 0.2,0.1 --write-events events.jsonl '" + level + "'");
  ASSERT_EQ(written.code, 0) << written.err;
  const std::string events = Read("events.jsonl");
  // Events number the levels by their place in the run, so 05.json, the first level given, appears
  // as Level_1 and not as Level_5. The calibration output below pairs the two names again.
  EXPECT_NE(events.find(R"("sdk":"progression","status":"start","progression":["Game","Level_1"])"), std::string::npos)
      << events;
  const Outcome fitted = Cashlane("levels difficulty '" + level + "' --players 2 --response-attempts 1 --out fit --calibrate events.jsonl");
  ASSERT_EQ(fitted.code, 0) << fitted.err;
  EXPECT_NE(fitted.out.find("Level_1    05.json"), std::string::npos) << fitted.out;
  EXPECT_NE(fitted.out.find("calibration: skill mean "), std::string::npos) << fitted.out;
  // The fitted population is saved in the output folder, and the table written beside it names
  // that file as its population.
  EXPECT_NE(Read("fit/players-fitted.json").find("\"note\": \"Fitted to the analytics events of "), std::string::npos);
  EXPECT_NE(Read("fit/difficulty.json").find("fit/players-fitted.json"), std::string::npos);
  // The events file would overwrite the level being read, so the command has to stop with an
  // error.
  const Outcome overLevel = Cashlane("levels difficulty --players 1 --write-events '" + level + "' '" + level + "'");
  EXPECT_EQ(overLevel.code, 2);
  EXPECT_NE(overLevel.err.find("is the same file as the file read"), std::string::npos) << overLevel.err;
  // An empty events file can be opened but gives no counts to fit to, which is an error of its
  // own.
  const Outcome nothing = Cashlane("levels difficulty '" + level + "' --calibrate '" + Write("empty.jsonl", "") + "'");
  EXPECT_EQ(nothing.code, 2);
  EXPECT_NE(nothing.err.find("hold no completed or failed level"), std::string::npos) << nothing.err;
}

TEST_F(DifficultyCommandTest, InputItCannotUseIsRefusedWithTheReason) {
  const std::string level = Level();
  const std::string population = Write("players.json", R"({"format": 1})");
  const Outcome badPopulation = Cashlane("levels difficulty --population '" + population + "' '" + level + "'");
  EXPECT_EQ(badPopulation.code, 2);
  EXPECT_EQ(badPopulation.err, "levels difficulty: " + population + ": name: missing\n");
  const Outcome badLevel = Cashlane("levels difficulty '" + Write("06.json", "{") + "'");
  EXPECT_EQ(badLevel.code, 2);
  EXPECT_NE(badLevel.err.find("06.json: not valid JSON"), std::string::npos) << badLevel.err;
  const Outcome badShard = Cashlane("levels difficulty --shard 3/2 '" + level + "'");
  EXPECT_EQ(badShard.code, 2);
  EXPECT_NE(badShard.err.find("expected K/N with 1 <= K <= N"), std::string::npos) << badShard.err;
  // A level file has a format field of its own, so it gets past that check and is refused at the
  // first table field it lacks, players.
  const Outcome badMerge = Cashlane("levels difficulty merge '" + level + "'");
  EXPECT_EQ(badMerge.code, 2);
  EXPECT_NE(badMerge.err.find("05.json: players: missing"), std::string::npos) << badMerge.err;
  const Outcome outIsAFile = Cashlane("levels difficulty --players 1 --out '" + level + "' '" + level + "'");
  EXPECT_EQ(outIsAFile.code, 2);
  EXPECT_NE(outIsAFile.err.find("05.json: not a folder"), std::string::npos) << outIsAFile.err;
}

}  // namespace

#endif  // CASHLANE_PROGRAM
