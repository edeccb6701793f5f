// The SQLite store shared by processes: what one copy wrote the next reads, a second copy is
// refused while the first holds the store, and a copy killed at any moment loses no write that returned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_files.h"

using namespace store_test;
namespace fs = std::filesystem;

namespace {

TEST_F(SqliteStoreTest, WhatOneProcessWroteIsReadByTheNext) {
  const std::string path = StorePath();
  Child writer([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    bool written = store && store->SetText("profile", "{\"name\":\"runner\"}") && store->SetInt("coins", 1250);
    self.ToParent(written ? "written" : "failed: " + error);
  });
  EXPECT_EQ(writer.FromChild(), "written");
  EXPECT_EQ(writer.Wait(), 0);

  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("profile"), "{\"name\":\"runner\"}");
  EXPECT_EQ(store->GetInt("coins"), 1250);
}

TEST_F(SqliteStoreTest, AProcessKilledRightAfterAWriteLosesNothing) {
  const std::string path = StorePath();
  Child writer([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    bool written = store && store->SetText("profile", "first") && store->SetText("profile", "second") &&
                   store->SetInt("coins", 1250) && store->SetTexts({{"a", "1"}, {"b", "2"}}) && store->DeleteKey("a");
    self.ToParent(written ? "written" : "failed: " + error);
    self.FromParent();  // killed while waiting here
  });
  ASSERT_EQ(writer.FromChild(), "written");
  writer.Kill();
  // The writes were still in the WAL, not folded back by a clean close.
  EXPECT_TRUE(fs::exists(path + "-wal"));

  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("profile"), "second");
  EXPECT_EQ(store->GetInt("coins"), 1250);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetText("b"), "2");
}

TEST_F(SqliteStoreTest, ASecondCopyIsRefusedWhileTheFirstHoldsTheStore) {
  const std::string path = StorePath();
  Child first([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    self.ToParent(store && store->SetInt("coins", 3) ? "open" : "failed: " + error);
    self.FromParent();
    self.ToParent(store->SetInt("coins", 4) ? "still writable" : "lost the store");
  });
  ASSERT_EQ(first.FromChild(), "open");

  std::string error;
  EXPECT_EQ(SqliteStore::Open(path, error), nullptr);
  EXPECT_EQ(error, "store " + path + " is in use by another copy of the game");

  first.ToChild("go on");
  EXPECT_EQ(first.FromChild(), "still writable");
  EXPECT_EQ(first.Wait(), 0);
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins"), 4);
}

// A second Open in the same program must not loosen the first one's lock on the file.
TEST_F(SqliteStoreTest, OpeningTheSameStoreTwiceInOneProgramKeepsTheFirstLocked) {
  const std::string path = StorePath();
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  std::string error;
  EXPECT_EQ(SqliteStore::Open(path, error), nullptr);
  EXPECT_EQ(error, "store " + path + " is already open in this program");

  Child other([&](Child& self) {
    std::string otherError;
    auto otherStore = SqliteStore::Open(path, otherError);
    self.ToParent(otherStore ? "opened" : otherError);
  });
  EXPECT_EQ(other.FromChild(), "store " + path + " is in use by another copy of the game");
  other.Wait();
  EXPECT_TRUE(store->SetInt("coins", 1));

  store.reset();
  EXPECT_NE(OpenStore(path), nullptr);
}

// After each write the main file alone holds it: a backup or sync that copies only store.db, of a
// game killed a moment later, keeps every save.
TEST_F(SqliteStoreTest, TheMainFileAloneHoldsEveryWriteOfAKilledCopy) {
  const std::string path = StorePath();
  const std::string copy = (dir_ / "copy.db").string();
  Child writer([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    bool written = store && store->SetTexts({{"Data", "first"}, {"Data.previous", ""}}) &&
                   store->SetText("Data", "second") && store->SetInt("AH_GA_Level", 4);
    self.ToParent(written ? "written" : "failed: " + error);
    self.FromParent();  // killed while waiting here
  });
  ASSERT_EQ(writer.FromChild(), "written");
  writer.Kill();
  fs::copy_file(path, copy);

  auto store = OpenStore(copy);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("Data"), "second");
  EXPECT_EQ(store->GetInt("AH_GA_Level"), 4);
}

// A copy of the game writing its save in a loop, killed at random moments: after each kill the
// store opens, "Data" is the last write that returned or the one in flight, and a copy of the main
// file alone has the same.
TEST_F(SqliteStoreTest, KilledAtRandomMomentsEveryWriteThatReturnedIsKept) {
  const std::string path = StorePath();
  const std::string copy = (dir_ / "copy.db").string();
  auto document = [](int n) { return "{\"Game\":{\"Coins\":{\"Value\":" + std::to_string(n) + "}}," + std::string(300, ' ') + "}"; };
  std::srand(20261224);
  int next = 0;
  std::string held;  // what the store held after the previous round
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int first = next;
    Child writer([&](Child& self) {
      std::string error;
      auto store = SqliteStore::Open(path, error);
      if (!store) {
        self.ToParent("open failed: " + error);
        return;
      }
      self.ToParent("open");
      for (int n = first;; ++n) {
        if (!store->SetTexts({{"Data", document(n)}, {"Data.previous", document(n - 1)}})) ::_exit(4);
        self.ToParent(std::to_string(n));
      }
    });
    ASSERT_EQ(writer.FromChild(), "open");
    ::usleep(static_cast<useconds_t>(std::rand() % 12000));
    writer.Kill();
    int last = -1;  // the last write the child saw return
    for (std::string line = writer.FromChild(); !line.empty(); line = writer.FromChild()) last = std::stoi(line);
    // The last write that returned, or else what was there before; or the write in flight.
    const std::string committed = last >= 0 ? document(last) : held;
    const std::string inFlight = document(last >= 0 ? last + 1 : first);
    next = (last >= 0 ? last : first) + 2;

    fs::remove(copy);
    fs::copy_file(path, copy);
    for (const std::string& file : {copy, path}) {
      auto store = OpenStore(file);
      ASSERT_NE(store, nullptr) << file;
      const std::string data = store->GetTextOr("Data", "");
      EXPECT_TRUE(data == committed || data == inFlight)
          << file << " holds " << data.substr(0, 40) << " after write " << last << " of " << first << "...";
      held = data;
    }
  }
}

}  // namespace
