// Opening the game's store as a player's machine would meet it: a damaged store is kept next to
// it and the game goes on from the best save it still holds, saying so in the log.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program_test.h"
#include "tests/platform/store/store_files.h"

namespace {

namespace fs = std::filesystem;
using program_test::Outcome;
using program_test::ProgramTest;

class DamagedStoreGame : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedStoreGame, IsKeptAsideAndTheGameGoesOnFromTheBestSave) {
  MakeDamagedStore(GetParam());
  const std::string damaged = store_test::ReadBytes(storePath);
  const Outcome run = Cashlane("--headless --frames 30 --store '" + storePath + "' --events /dev/null");
  EXPECT_EQ(run.code, 0) << run.err;
  std::string copy;
  for (const std::string& name : store_test::NamesIn(dir)) {
    if (name.rfind("store.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) copy = name;
  }
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(store_test::ReadBytes(dir / copy), damaged);
  EXPECT_NE(run.err.find("[warning] store " + storePath + " was damaged"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("kept as " + (dir / copy).string()), std::string::npos) << run.err;

  const Outcome show = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(show.code, 0) << show.err;
  EXPECT_NE(show.out.find(R"("Level":{"Value":5})"), std::string::npos) << show.out;
}

INSTANTIATE_TEST_SUITE_P(Program, DamagedStoreGame, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ZeroedPageAndALog" : "ZeroedPage"); });

}  // namespace

#endif  // CASHLANE_PROGRAM
