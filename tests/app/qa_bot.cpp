// The QA console in the game as built: the QA bot shows it, types 12 into its field and loads;
// the console stores 12, closes its panel, and the level starts as any level does (reported to
// analytics).
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class QaBotTest : public ::testing::Test {
 protected:
  QaBotTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / ("qa_bot_" + std::to_string(getpid()) + "_" + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~QaBotTest() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    const std::string command = "cd '" + dir.string() + "' && XDG_DATA_HOME='" + (dir / "data").string() +
                                "' timeout 60 '" CASHLANE_PROGRAM "' " + args +
                                " --store s.db --events e.jsonl >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  fs::path dir;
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
