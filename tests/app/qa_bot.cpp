// The QA console in the game as built: the QA bot shows it, types 12 into its field and loads;
// the console stores 12, closes its panel, and the level starts as any level does (reported to
// analytics).
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_test.h"

namespace {

class QaBotTest : public program_test::ProgramTest {
 protected:
  // Runs the program with a store and events file named relative to the test's folder.
  int Run(const std::string& args) { return Cashlane(args + " --store s.db --events e.jsonl").code; }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(QaBotTest, TypedTwelveIsStoredAndStartedThroughTheLevelCycle) {
  ASSERT_EQ(Run("--headless --bot qa --frames 200"), 0) << Read("err.txt");
  EXPECT_NE(Read("out.txt").find("bot qa: typed 12, stored level 12, panel closed"), std::string::npos)
      << Read("out.txt");
  const std::string events = Read("e.jsonl");
  // The first level's start and the console's, each reported from the controller and the level.
  EXPECT_EQ(Count(events, R"("event":"level_start")"), 4) << events;
  const std::string log = Read("err.txt");
  EXPECT_NE(log.find("QA console: level number 12 stored, starting it"), std::string::npos) << log;
}

}  // namespace

#endif
