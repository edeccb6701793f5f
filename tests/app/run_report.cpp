// The bots' report of a run on the test course: contacts, meter and status as they change, and
// the level's outcome in the summary line, with exit code 0 for a win and for a loss.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class RunReportTest : public ::testing::Test {
 protected:
  RunReportTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / (std::string("run_report_") + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~RunReportTest() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' '" CASHLANE_PROGRAM "' " + args +
                                " --store '" + (dir / "store.db").string() + "' --events '" +
                                (dir / "events.jsonl").string() + "' >'" + (dir / "out.txt").string() + "' 2>'" +
                                (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Where `text` first appears in the output; npos when it does not.
  size_t At(const std::string& text) const { return out.find(text); }

  fs::path dir;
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
