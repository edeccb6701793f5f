// `cashlane levels check`, run as a level author would: the shipped levels, a broken file among
// good ones, and a level that cannot be lost.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/level_folder.h"
#include "tests/app/program_test.h"

namespace {

namespace fs = std::filesystem;
using program_test::Outcome;

class LevelsCommandTest : public program_test::ProgramTest {
 protected:
  std::string Shipped(const std::string& name) { return DefaultLevelFolder() + "/" + name; }
};

TEST_F(LevelsCommandTest, ShippedLevelsAreAllGood) {
  const Outcome o = Cashlane("levels check");
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  // The leading space matters: without it, "10 broken" would match as well.
  EXPECT_NE(o.out.find(" 0 broken"), std::string::npos) << o.out;
}

TEST_F(LevelsCommandTest, BrokenFileFailsTheCheckWithItsMessageAndTheOthersAreStillChecked) {
  std::ifstream in(Shipped("01.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Takes the first such offset in 01.json, which has to belong to the second object, since the
  // message expected below names objects[1]. Reordering that file's objects breaks this test.
  const size_t at = text.find("\"offset\": -2,");
  ASSERT_NE(at, std::string::npos);
  // 13 is the length of the text searched for and must change with it. The new offset of 4.2 lies
  // beyond the road's half width of 3.5, so the JSON stays valid and only a level rule is broken.
  text.replace(at, 13, "\"offset\": 4.2,");
  const std::string broken = Write("07.json", text);
  // The explicit length of 3 keeps the zero byte and the one after it; built from the literal
  // alone, the string would end after the first byte.
  const std::string garbage = Write("08.json", std::string("\x7f\x00\x01", 3));
  // The good file stands between the two bad ones, so the run has to carry on past a failure to
  // reach both it and the last file.
  const Outcome o = Cashlane("levels check '" + broken + "' '" + Shipped("01.json") + "' '" + garbage + "'");
  EXPECT_EQ(o.code, 1);
  // The whole error text is compared, which also fixes the order of the messages to that of the
  // arguments and rules out any extra line.
  EXPECT_EQ(o.err, broken + ": objects[1].offset: 4.2 is off the road (half width 3.5)\n" + garbage +
                       ": not valid JSON at line 1, column 1: syntax error while parsing value - invalid literal\n");
  EXPECT_NE(o.out.find(Shipped("01.json") + ": ok"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("levels check: 3 files, 1 good, 2 broken"), std::string::npos) << o.out;
}

TEST_F(LevelsCommandTest, LevelThatCannotBeLostIsSaidSo) {
  const Outcome o = Cashlane("levels check '" + Shipped("01.json") + "'");
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("cannot be lost (no gate pairs, obstacles or enemies)"), std::string::npos) << o.out;
}

TEST_F(LevelsCommandTest, MissingFileIsAnError) {
  // Nothing writes none.json, so a path that leads nowhere must fail the command just as a broken
  // file does, not be skipped.
  const Outcome o = Cashlane("levels check '" + (dir / "none.json").string() + "'");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("none.json: does not exist"), std::string::npos) << o.err;
}

// The levels are proved by playing them: the play bot wins each one and the reckless bot loses
// each one that can be lost. The table goes to the test's output for balancing.
TEST_F(LevelsCommandTest, PlayBotWinsAndRecklessBotLosesEveryLevel) {
  const Outcome o = Cashlane("levels stats");
  // The table is passed as an argument, not as the format, so a percent sign in it is printed as
  // it stands.
  std::printf("%s", o.out.c_str());
  EXPECT_EQ(o.code, 0) << o.err;
  std::istringstream lines(o.out);
  // Checking line by line makes a failed expectation show just the row of the level concerned.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
  }
  EXPECT_NE(o.out.find(" 0 failures, 0 broken files"), std::string::npos);
}

TEST_F(LevelsCommandTest, StatsNameALevelThePlayBotCannotWin) {
  // Walls of obstacles across the road: nobody gets through, and the third touch loses.
  std::string text = R"({"format": 1, "name": "Blocked", "startMoney": 0.25,
    "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15, "gateMinusVal": -0.2,
                "gateAddVal": 0.2},
    "course": {"width": 6, "pieces": [{"length": 160}]},
    "objects": [)";
  for (int d : {20, 24, 28, 32}) {
    // Obstacles 2 wide at -2, 0 and 2 cover -3 to -1, -1 to 1 and 1 to 3, which is the full road
    // width of 6 with no gap. Changing the width or the offsets alone would open one.
    for (const char* offset : {"-2", "0", "2"}) {
      text += R"({"kind": "obstacle", "width": 2, "distance": )" + std::to_string(d) + R"(, "offset": )" + offset + "},";
    }
  }
  // Every obstacle above ends in a comma, so the finish has to come last to close the list as
  // valid JSON.
  text += R"({"kind": "finish", "distance": 157}]})";
  const std::string file = Write("blocked.json", text);
  const Outcome o = Cashlane("levels stats '" + file + "'");
  EXPECT_EQ(o.code, 1) << o.out << o.err;
  EXPECT_NE(o.out.find("levels stats: FAILED: blocked.json \"Blocked\": the play bot did not win (lost)"),
            std::string::npos)
      << o.out << o.err;
}

TEST_F(LevelsCommandTest, StatsNameALevelThatIsOverTooSoon) {
  // The shortest road the rules allow, with its finish as early as they allow: under 30 s.
  const std::string file = Write("short.json", R"({"format": 1, "name": "Short", "losable": false,
    "balance": {"moneyAddVal": 0.05, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15, "gateMinusVal": -0.2,
                "gateAddVal": 0.2},
    "course": {"pieces": [{"length": 150}]},
    "objects": [{"kind": "money", "distance": 20}, {"kind": "finish", "distance": 145}]})");
  const Outcome o = Cashlane("levels stats '" + file + "'");
  EXPECT_EQ(o.code, 1) << o.out << o.err;
  EXPECT_NE(o.out.find("levels stats: FAILED: short.json \"Short\": the play bot took 28.4 s (a level takes 30 to 60 s)"),
            std::string::npos)
      << o.out << o.err;
}

TEST_F(LevelsCommandTest, StartUpLeavesBrokenLevelsOutAndStopsWhenNoneIsLeft) {
  fs::create_directories(dir / "levels");
  // A copy is used because the second half of the test deletes it; the shipped file must stay.
  fs::copy_file(Shipped("01.json"), dir / "levels" / "01.json");
  Write("levels/02.json", "{\"format\": 9}");
  const std::string store = (dir / "s.db").string(), events = (dir / "e.jsonl").string();
  const std::string args = "--headless --frames 10 --level-dir '" + (dir / "levels").string() + "' --store '" + store +
                           "' --events '" + events + "'";
  const Outcome some = Cashlane(args);
  // One playable level is enough to start: the broken one is reported on standard error but does
  // not change the exit code.
  EXPECT_EQ(some.code, 0) << some.err;
  EXPECT_NE(some.err.find("02.json: format: 9 is not a known format (this reader knows format 1)"), std::string::npos)
      << some.err;

  // Only the broken 02.json remains, and the same arguments now have to end in the start-up
  // failure.
  fs::remove(dir / "levels" / "01.json");
  const Outcome none = Cashlane(args);
  // Start-up without a level exits with 2, unlike the 1 that the levels commands give for a bad
  // file.
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("02.json: format: 9 is not a known format"), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("cashlane: no level left to play in " + (dir / "levels").string()), std::string::npos)
      << none.err;
}

}  // namespace

#endif
