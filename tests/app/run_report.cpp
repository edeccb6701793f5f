// The bots' report of a run on the test course: contacts, meter and status as they change, and
// the level's outcome in the summary line, with exit code 0 for a win and for a loss.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_test.h"

namespace {

class RunReportTest : public program_test::ProgramTest {
 protected:
  // Runs the program on the test's store and events file and keeps what it printed.
  int Run(const std::string& args) {
    const program_test::Outcome run = Cashlane(args + " --store '" + storePath + "' --events '" + eventsPath + "'");
    out = run.out;
    return run.code;
  }
  // Where `text` first appears in the output; npos when it does not.
  size_t At(const std::string& text) const { return out.find(text); }

  std::string out;
};

TEST_F(RunReportTest, TheSteeringBotMeetsTheSafeLineAndWinsAtTheFinish) {
  ASSERT_EQ(Run("--headless --test-course --bot steer --frames 1700"), 0);
  // In the order of the course.
  const char* const seen[] = {"status Hobo", "contact Money (meter 0.25)", "meter 0.30", "status Poor",
                              "contact GreenGate", "contact ChangeR", "contact ChangeL", "contact Finish"};
  size_t last = 0;
  for (const char* text : seen) {
    const size_t at = At(text);
    ASSERT_NE(at, std::string::npos) << text << "\n" << out;
    EXPECT_GE(at, last) << text;
    last = at;
  }
  EXPECT_NE(At("level won\n"), std::string::npos) << "the outcome in the contact line";
  EXPECT_NE(At(" errors, level won\n"), std::string::npos) << "and in the summary\n" << out;
  EXPECT_EQ(At("contact RedGate"), std::string::npos);
}

TEST_F(RunReportTest, TheHazardBotLosesAndStillExitsWithZero) {
  ASSERT_EQ(Run("--headless --test-course --bot hazards --frames 900"), 0);
  EXPECT_NE(At("contact RedGate"), std::string::npos) << out;
  EXPECT_NE(At(", level lost\n"), std::string::npos) << out;
  EXPECT_NE(At(" errors, level lost\n"), std::string::npos) << out;
}

}  // namespace

#endif  // CASHLANE_PROGRAM
