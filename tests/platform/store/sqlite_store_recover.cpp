// Recovering a damaged store: the damaged file (with its log) is kept next to it byte for byte,
// and a new store holds every entry that could still be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_files.h"

using namespace store_test;
namespace fs = std::filesystem;

namespace {

const std::string kData = R"({"Game":{"Level":{"Value":12}}})";
const std::string kPrevious = R"({"Game":{"Level":{"Value":11}}})";
const std::vector<std::string> kKeysOfNote = {"Data", "Data.previous"};

// The files next to the store whose names start with "store.db.damaged-".
std::vector<std::string> DamagedCopies(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : NamesIn(folder)) {
    if (name.rfind("store.db.damaged-", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST_F(SqliteStoreTest, RecoverKeepsTheDamagedFileAsideAndWhatItStillHeldInANewStore) {
  const fs::path path = StorePath();
  MakeStoreWithFillers(path, kData, kPrevious);
  ZeroPageHolding(path, Filler(25));
  const std::string damaged = ReadBytes(path);
  std::string error;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  ASSERT_EQ(SqliteStore::Open(path.string(), error, &why), nullptr);
  ASSERT_EQ(why, SqliteStore::Refusal::Damaged) << error;

  std::string report;
  auto store = SqliteStore::Recover(path.string(), kKeysOfNote, error, report);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetText("Data"), kData);
  EXPECT_EQ(store->GetText("Data.previous"), kPrevious);
  int fillers = 0;
  for (int i = 0; i < 40; ++i) fillers += store->GetText("f" + std::to_string(100 + i)) == Filler(i);
  EXPECT_GE(fillers, 30);  // all but those on the zeroed page
  EXPECT_LT(fillers, 40);

  const auto copies = DamagedCopies(dir_);
  ASSERT_EQ(copies, std::vector<std::string>{copies.empty() ? "" : copies[0]});
  EXPECT_EQ(ReadBytes(dir_ / copies[0]), damaged);
  EXPECT_EQ(report.find('\n'), std::string::npos);
  EXPECT_EQ(report.rfind("store " + path.string() + " was damaged (", 0), 0u) << report;
  EXPECT_NE(report.find("kept as " + (dir_ / copies[0]).string()), std::string::npos) << report;
  EXPECT_NE(report.find("\"Data\" recovered, \"Data.previous\" recovered"), std::string::npos) << report;

  store.reset();
  EXPECT_NE(OpenStore(path.string()), nullptr);  // a sound store from now on
}

TEST_F(SqliteStoreTest, RecoverReadsTheLogOfAKilledCopyAndKeepsItWithTheDamagedFile) {
  const fs::path path = StorePath();
  MakeStoreKilledAfterWrites(path, "newest");
  ZeroPageHolding(path, Filler(30));
  const std::string damaged = ReadBytes(path);
  const std::string log = ReadBytes(path.string() + "-wal");
  ASSERT_FALSE(log.empty());

  std::string error, report;
  auto store = SqliteStore::Recover(path.string(), kKeysOfNote, error, report);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetText("Data"), "newest");
  const auto copies = DamagedCopies(dir_);
  ASSERT_EQ(copies.size(), 2u);  // the file and its log, as a pair
  EXPECT_EQ(ReadBytes(dir_ / copies[0]), damaged);
  EXPECT_EQ(copies[1], copies[0] + "-wal");
  EXPECT_EQ(ReadBytes(dir_ / copies[1]), log);
}

TEST_F(SqliteStoreTest, RecoverLeavesASoundStoreAlone) {
  const fs::path path = StorePath();
  MakeStoreWithFillers(path, kData, kPrevious, 2);
  const auto before = Snapshot(dir_);
  std::string error, report;
  EXPECT_EQ(SqliteStore::Recover(path.string(), kKeysOfNote, error, report), nullptr);
  EXPECT_NE(error.find("is not damaged"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(dir_), before);
}

// A store reached through a link: SQLite keeps the log next to the file the link leads to, and that
// file is what is kept aside; the link then leads to the new store.
TEST_F(SqliteStoreTest, ADamagedStoreBehindALinkIsRecoveredWhereTheFileIs) {
  const fs::path file = dir_ / "real" / "store.db";
  fs::create_directories(file.parent_path());
  const fs::path link = dir_ / "store.db";
  MakeStoreWithFillers(file, kData, kPrevious);
  fs::create_symlink(file, link);
  ZeroPageHolding(file, Filler(25));
  const std::string damaged = ReadBytes(file);

  std::string error, report;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  ASSERT_EQ(SqliteStore::Open(link.string(), error, &why), nullptr);
  EXPECT_EQ(why, SqliteStore::Refusal::Damaged);
  auto store = SqliteStore::Recover(link.string(), kKeysOfNote, error, report);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetText("Data"), kData);
  EXPECT_TRUE(store->SetText("Data", "after"));
  store.reset();

  EXPECT_TRUE(fs::is_symlink(link));
  const auto copies = DamagedCopies(file.parent_path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(file.parent_path() / copies[0]), damaged);
  auto again = OpenStore(link.string());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetText("Data"), "after");
}

}  // namespace
