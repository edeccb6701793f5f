// Opening the game's store as a player's machine would meet it: a damaged store is kept next to
// it and the game goes on from the best save it still holds, saying so in the log; when SQLite
// reads no usable save any more, the one of the furthest progress left in the raw pages is taken.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "save/save_load_data.h"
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

// ---- Stores that SQLite no longer reads a save from, though the save is still in their bytes

constexpr size_t kPage = 4096;

// A save document as the game writes it, after some play: a level, coins, a tutorial, shop items.
std::string PlayedDocument(int level, int coins, int items = 3) {
  SaveLoadData data;
  data.Game.Level.value = level;
  data.Game.Coins.value = coins;
  data.Game.ShowRandomSkin.value = 0;
  data.TutorialData.Passed.value = {0};
  for (int i = 1; i <= items; ++i) data.ShopData.Items.push_back(std::make_unique<ShopItemData>(4100 + i, i));
  data.ShopData.Items[0]->IsUnlocked.value = true;
  return SaveText(data);
}

// Overwrites `length` bytes at `offset` of page `page` (counted from 1) of the file with `byte`.
void Overwrite(const std::string& path, size_t page, size_t offset, size_t length, char byte) {
  std::string bytes = store_test::ReadBytes(path);
  const size_t at = (page - 1) * kPage + offset;
  ASSERT_LE(at + length, bytes.size());
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length), byte);
  store_test::WriteBytes(path, bytes);
}

// The store a player has after some levels: the save, the one before it and the analytics counter.
void MakePlayersStore(const std::string& path, int fillers = 0, int items = 3) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  store_test::MakeStoreWithFillers(path, PlayedDocument(7, 1830, items), PlayedDocument(6, 1700, items), fillers);
  std::string error;
  auto store = SqliteStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  ASSERT_TRUE(store->SetInt("AH_GA_Level", 8));
}

struct Damage {
  const char* name;
  std::function<void(ProgramTest&, const std::string& path)> make;
  int level, coins;           // the save the game must go on from
  bool gamesOwnStore = false;  // the store is the default one, in the game's data folder
  int items = 3;               // shop items in the save
};
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class SaveLeftInTheRawPages : public ProgramTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SaveLeftInTheRawPages, IsFoundAndTheGameGoesOnFromTheFurthestOne) {
  const std::string path = GetParam().gamesOwnStore ? Path("data/cashlane/store.db") : storePath;
  GetParam().make(*this, path);
  if (HasFatalFailure()) return;
  const std::string damaged = store_test::ReadBytes(path);
  const std::string store = GetParam().gamesOwnStore ? "" : "--store '" + path + "' ";
  const Outcome run = Cashlane("--headless --frames 5 " + store + "--events /dev/null");
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string said = "(stored level " + std::to_string(GetParam().level) + ", " +
                           std::to_string(GetParam().coins) + " coins)";
  EXPECT_NE(run.err.find("[warning] store " + path + " was damaged"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\"Data\" taken from what was left of the file: the save with the furthest progress"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  std::vector<std::string> copies;
  for (const std::string& name : store_test::NamesIn(fs::path(path).parent_path())) {
    if (name.rfind("store.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) copies.push_back(name);
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(store_test::ReadBytes(fs::path(path).parent_path() / copies[0]), damaged);

  const Outcome show = Cashlane("save show " + store);
  EXPECT_EQ(show.code, 0) << show.err;
  EXPECT_EQ(show.out, PlayedDocument(GetParam().level, GetParam().coins, GetParam().items) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Program, SaveLeftInTheRawPages,
    ::testing::Values(
        // More entries than a page holds, the file cut in half: SQLite refuses a file shorter
        // than its header says.
        Damage{"CutShortInTheMiddle",
               [](ProgramTest&, const std::string& path) {
                 MakePlayersStore(path, 40);
                 const std::string bytes = store_test::ReadBytes(path);
                 ASSERT_NE(bytes.find(PlayedDocument(7, 1830)), std::string::npos);
                 fs::resize_file(path, bytes.size() / 2);
                 ASSERT_NE(store_test::ReadBytes(path).find(PlayedDocument(7, 1830)), std::string::npos);
               },
               7, 1830},
        // The page holding the entries with its header overwritten: its cells are intact.
        Damage{"DamagedBTreePage",
               [](ProgramTest&, const std::string& path) {
                 MakePlayersStore(path);
                 ASSERT_EQ(fs::file_size(path), 2 * kPage);  // the schema and the entries
                 Overwrite(path, 2, 0, 12, '\xff');
               },
               7, 1830},
        // Many entries: the top page of the table zeroed, the pages below it still there.
        Damage{"ZeroedTopPage",
               [](ProgramTest&, const std::string& path) {
                 MakePlayersStore(path, 40);
                 const std::string bytes = store_test::ReadBytes(path);
                 ASSERT_EQ(bytes.substr(kPage, kPage).find(PlayedDocument(7, 1830)), std::string::npos);
                 Overwrite(path, 2, 0, kPage, '\0');
               },
               7, 1830},
        // A save too long for one page (many shop items) goes on in overflow pages: read from the
        // pages under the zeroed top one, following the chain.
        Damage{"LongSaveUnderAZeroedTopPage",
               [](ProgramTest&, const std::string& path) {
                 MakePlayersStore(path, 40, 40);
                 const std::string bytes = store_test::ReadBytes(path);
                 ASSERT_EQ(bytes.find(PlayedDocument(7, 1830, 40)), std::string::npos);  // not in one piece
                 Overwrite(path, 2, 0, kPage, '\0');
               },
               7, 1830, false, 40},
        // A copy killed after its last write, which is still in the log's frames only; the
        // entries' page damaged in the file and in the log.
        Damage{"NewestSaveInTheLog",
               [](ProgramTest&, const std::string& path) {
                 store_test::MakeStoreKilledAfterWrites(path, PlayedDocument(8, 2010));
                 std::string log = store_test::ReadBytes(path + "-wal");
                 ASSERT_GT(log.size(), 32u + 24u);
                 for (size_t frame = 32; frame + 24 + kPage <= log.size(); frame += 24 + kPage) {
                   std::fill(log.begin() + static_cast<std::ptrdiff_t>(frame + 24),
                             log.begin() + static_cast<std::ptrdiff_t>(frame + 24 + 12), '\xff');
                 }
                 store_test::WriteBytes(path + "-wal", log);
                 for (size_t page = 2; page * kPage <= fs::file_size(path); ++page) Overwrite(path, page, 0, 12, '\xff');
               },
               8, 2010},
        // The game's own store with its first page gone: not taken for another program's file.
        Damage{"FirstPageOfTheGamesOwnStore",
               [](ProgramTest&, const std::string& path) {
                 MakePlayersStore(path);
                 Overwrite(path, 1, 0, kPage, '\0');
               },
               7, 1830, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same damaged bytes at a path given with --store: plainly not a store, so refused and left
// exactly as it is, with nothing made beside it.
TEST_F(ProgramTest, AGivenStorePathThatHoldsNoStoreStaysRefused) {
  MakePlayersStore(storePath);
  Overwrite(storePath, 1, 0, kPage, '\0');
  const auto before = StoreFiles();
  const Outcome run = Cashlane("--headless --frames 5 --store '" + storePath + "' --events /dev/null");
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("is not a store file"), std::string::npos) << run.err;
  EXPECT_EQ(StoreFiles(), before);
}

}  // namespace

#endif  // CASHLANE_PROGRAM
