// Tests of the SQLite key-value store: values and kinds, durability across processes (also when one
// is killed), the lock against a second copy, failing writes, and the files it refuses to touch.
#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "tests/platform/store/store_files.h"

using namespace store_test;
namespace fs = std::filesystem;

namespace {

struct Value {
  std::string key;
  std::optional<std::string> text;
  std::optional<int64_t> number;
};

const std::vector<Value>& SampleValues() {
  static const std::vector<Value> values = {
      {"plain", "hello", std::nullopt},
      {"empty text", "", std::nullopt},
      {std::string("nul\0key", 7), std::string("a\0b", 3), std::nullopt},
      {"", "empty key", std::nullopt},
      {"not utf-8", "\xFF\xFE raw bytes", std::nullopt},
      {"document", std::string(1 << 20, 'd'), std::nullopt},
      {"digits as text", "42", std::nullopt},
      {"zero", std::nullopt, 0},
      {"lowest", std::nullopt, std::numeric_limits<int64_t>::min()},
      {"highest", std::nullopt, std::numeric_limits<int64_t>::max()},
  };
  return values;
}

void WriteSamples(KeyValueStore& store) {
  for (const Value& v : SampleValues()) {
    EXPECT_TRUE(v.text ? store.SetText(v.key, *v.text) : store.SetInt(v.key, *v.number)) << v.key;
  }
}

void ExpectSamples(const KeyValueStore& store) {
  for (const Value& v : SampleValues()) {
    SCOPED_TRACE(v.key);
    EXPECT_TRUE(store.HasKey(v.key));
    EXPECT_EQ(store.GetText(v.key), v.text);
    EXPECT_EQ(store.GetInt(v.key), v.number);
  }
}

TEST_F(SqliteStoreTest, ValuesComeBackAsWrittenBeforeAndAfterReopening) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    WriteSamples(*store);
    ExpectSamples(*store);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetText("missing"), std::nullopt);
  }
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  ExpectSamples(*store);
  EXPECT_EQ(store->Keys().size(), SampleValues().size());
  EXPECT_EQ(store->path(), StorePath());
}

TEST_F(SqliteStoreTest, WritingOneKindReplacesTheOther) {
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetText("coins", "12"));
  ASSERT_TRUE(store->SetInt("coins", 12));
  EXPECT_EQ(store->GetText("coins"), std::nullopt);
  EXPECT_EQ(store->GetInt("coins"), 12);
  ASSERT_TRUE(store->SetTexts({{"coins", "twelve"}}));
  EXPECT_EQ(store->GetInt("coins"), std::nullopt);
  EXPECT_EQ(store->GetText("coins"), "twelve");
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"coins"});
}

TEST_F(SqliteStoreTest, DeleteRemovesOnlyThatKeyAndLastsAfterReopening) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    store->SetText("a", "1");
    store->SetInt("b", 2);
    EXPECT_TRUE(store->DeleteKey("a"));
    EXPECT_TRUE(store->DeleteKey("never written"));
    EXPECT_FALSE(store->HasKey("a"));
  }
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(SqliteStoreTest, KeysAreInTheSameAscendingOrderAsTheMemoryStore) {
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  MemoryStore memory;
  for (const char* key : {"level", "\xC3\xA9t\xC3\xA9", "Level", "", "level2", "a", "\x7F", "\xFF"}) {
    store->SetInt(key, 1);
    memory.SetInt(key, 1);
  }
  std::vector<std::string> keys = store->Keys();
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(keys, memory.Keys());
}

TEST_F(SqliteStoreTest, SetTextsWritesEveryEntryAndTheLastOfADuplicate) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    store->SetInt("b", 5);
    EXPECT_TRUE(store->SetTexts({{"a", "1"}, {"b", "2"}, {"a", "3"}}));
    EXPECT_TRUE(store->SetTexts({}));
  }
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("a"), "3");
  EXPECT_EQ(store->GetText("b"), "2");
  EXPECT_EQ(store->GetInt("b"), std::nullopt);
}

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

TEST_F(SqliteStoreTest, MissingFoldersAreCreated) {
  const std::string path = (dir_ / "data" / "cashlane" / "store.db").string();
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("coins", 1));
  }
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins"), 1);
}

TEST_F(SqliteStoreTest, AnEmptyFileBecomesAStore) {
  WriteBytes(StorePath(), "");
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetText("a", "1"));
  EXPECT_EQ(store->GetText("a"), "1");
}

TEST_F(SqliteStoreTest, AnOpenStoreKeepsNoSharedMemoryFile) {
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 1);
  EXPECT_FALSE(fs::exists(StorePath() + "-shm"));
  EXPECT_FALSE(fs::exists(StorePath() + "-journal"));
}

// Runs `write` in a child whose files cannot grow past their size plus `room` bytes, so that big
// writes fail inside SQLite; the child reports what it saw, one line per item.
std::vector<std::string> FailInChild(const std::string& path, rlim_t room,
                                     const std::function<std::vector<std::string>(SqliteStore&)>& write) {
  Child child([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    if (!store) {
      self.ToParent("open failed: " + error);
      return;
    }
    ::signal(SIGXFSZ, SIG_IGN);
    rlim_t largest = 0;
    for (const std::string& file : {path, path + "-wal"}) {
      struct stat st;
      if (::stat(file.c_str(), &st) == 0) largest = std::max<rlim_t>(largest, static_cast<rlim_t>(st.st_size));
    }
    struct rlimit limit = {largest + room, largest + room};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (const std::string& line : write(*store)) self.ToParent(line);
    self.ToParent("end");
  });
  std::vector<std::string> lines;
  for (std::string line = child.FromChild(); line != "end" && !line.empty(); line = child.FromChild()) {
    lines.push_back(line);
  }
  child.Wait();
  return lines;
}

const std::string kSecretMarker = "SECRET-DOCUMENT-BODY";

bool LogHasLineWithout(std::string_view wanted, std::string_view unwanted) {
  bool found = false;
  for (const LogLine& line : Log::Lines()) {
    if (line.text.find(unwanted) != std::string::npos) return false;
    if (line.level == LogLevel::Error && line.text.find(wanted) != std::string::npos) found = true;
  }
  return found;
}

TEST_F(SqliteStoreTest, AFailingWriteReturnsFalseLogsTheKeyNotTheValueAndChangesNothing) {
  const std::string path = StorePath();
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    store->SetText("save", "old save");
    store->SetText("a", "old a");
  }
  std::string huge;
  while (huge.size() < (4 << 20)) huge += kSecretMarker;
  std::vector<std::string> seen = FailInChild(path, 64 << 10, [&](SqliteStore& store) {
    std::vector<std::string> lines;
    lines.push_back(store.SetText("save", huge) ? "text written" : "text refused");
    lines.push_back(LogHasLineWithout("\"save\"", kSecretMarker) ? "logged key only" : "log wrong");
    lines.push_back(store.SetTexts({{"a", "new a"}, {"save", huge}}) ? "texts written" : "texts refused");
    lines.push_back(store.GetTextOr("save", "") + "/" + store.GetTextOr("a", ""));
    lines.push_back(store.SetText("small", "fits") ? "small written" : "small refused");
    return lines;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"text refused", "logged key only", "texts refused", "old save/old a",
                                            "small written"}));

  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("save"), "old save");
  EXPECT_EQ(store->GetText("a"), "old a");
  EXPECT_EQ(store->GetText("small"), "fits");
}

// What is at the path before the store is asked to open it.
struct Refusal {
  const char* name;
  std::function<void(const fs::path& path)> make;
  const char* reason;  // expected right after "store <path>"
  SqliteStore::Refusal kind = SqliteStore::Refusal::None;  // checked when set
};

class SqliteStoreRefusal : public SqliteStoreTest, public testing::WithParamInterface<Refusal> {};

TEST_P(SqliteStoreRefusal, LeavesTheFileAsItWasAndNamesThePath) {
  const Refusal& refusal = GetParam();
  const fs::path path = dir_ / "place" / "store.db";
  fs::create_directories(path.parent_path());
  refusal.make(path);
  const auto before = Snapshot(path.parent_path());

  std::string error;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  EXPECT_EQ(SqliteStore::Open(path.string(), error, &why), nullptr);
  EXPECT_EQ(error.rfind("store " + path.string() + refusal.reason, 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  if (refusal.kind != SqliteStore::Refusal::None) {
    EXPECT_EQ(why, refusal.kind);
  }
  EXPECT_EQ(Snapshot(path.parent_path()), before);

  // Looking only, as `save show` does, changes nothing either.
  std::string readError;
  EXPECT_EQ(SqliteStore::OpenToRead(path.string(), readError), nullptr);
  EXPECT_EQ(readError.rfind("store " + path.string() + refusal.reason, 0), 0u) << readError;
  EXPECT_EQ(Snapshot(path.parent_path()), before);
}

// A store of ours left by a copy killed after `writes` writes, so that its -wal holds frames.
void MakeStoreKilledAfterWrites(const fs::path& path) {
  MakeStoreWithFillers(path, "{\"Game\":{}}", "{}");
  Child writer([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path.string(), error);
    self.ToParent(store && store->SetText("Data", "{\"Game\":{\"Level\":{\"Value\":3}}}") ? "written" : error);
    self.FromParent();
  });
  EXPECT_EQ(writer.FromChild(), "written");
  writer.Kill();
  ASSERT_TRUE(fs::exists(path.string() + "-wal"));
}

// A store of ours at another schema version, set with plain SQLite calls.
void SetSchemaVersion(const fs::path& path, int version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SqliteStoreRefusal,
    testing::Values(
        Refusal{"TextFile", [](const fs::path& p) { WriteBytes(p, "coins=12\nlevel=3\n"); }, " is not a store file"},
        Refusal{"ShortBinaryFile", [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16)); },
                " is not a store file"},
        Refusal{"ForeignDatabaseInWalMode",
                [](const fs::path& p) { MakeForeignDatabase(p, "WAL", "scores", "key TEXT, value TEXT"); },
                " is not a store file"},
        Refusal{"ForeignDatabaseWithWritesInItsWal",
                [](const fs::path& p) { MakeForeignDatabase(p, "WAL", "scores", "key TEXT, value TEXT", true); },
                " is not a store file"},
        Refusal{"ForeignDatabaseWithRollbackJournal",
                [](const fs::path& p) { MakeForeignDatabase(p, "DELETE", "scores", "key TEXT, value TEXT"); },
                " is not a store file"},
        Refusal{"ForeignDatabaseWithAnUnfinishedJournal",
                [](const fs::path& p) {
                  MakeForeignDatabase(p, "DELETE", "scores", "key TEXT, value TEXT");
                  const std::string journalMagic("\xD9\xD5\x05\xF9\x20\xA1\x63\xD7", 8);
                  WriteBytes(p.string() + "-journal", journalMagic + std::string(504, '\0'));
                },
                " is not a store file"},
        Refusal{"TableOfOurNameButAnotherLayout",
                [](const fs::path& p) {
                  MakeForeignDatabase(p, "WAL", "entries", "key TEXT, value TEXT, kind INTEGER");
                },
                " is not a store file"},
        Refusal{"Directory", [](const fs::path& p) { fs::create_directory(p); }, " cannot be opened: "},
        Refusal{"EmptyDatabaseOfAnotherProgram",
                [](const fs::path& p) {
                  sqlite3* db = nullptr;
                  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
                  EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
                  sqlite3_close(db);
                },
                " is not a store file", SqliteStore::Refusal::Foreign},
        Refusal{"StoreWithAZeroedPage",
                [](const fs::path& p) {
                  MakeStoreWithFillers(p, "{}", "{}");
                  ZeroPageHolding(p, Filler(20));
                },
                " is damaged: ", SqliteStore::Refusal::Damaged},
        Refusal{"StoreCutShort",
                [](const fs::path& p) {
                  MakeStoreWithFillers(p, "{}", "{}");
                  fs::resize_file(p, fs::file_size(p) - 3 * 4096);
                },
                " is damaged: ", SqliteStore::Refusal::Damaged},
        Refusal{"DamagedStoreWithItsWal",
                [](const fs::path& p) {
                  MakeStoreKilledAfterWrites(p);
                  ZeroPageHolding(p, Filler(30));
                },
                " is damaged: ", SqliteStore::Refusal::Damaged},
        Refusal{"StoreOfANewerVersion",
                [](const fs::path& p) {
                  MakeStoreWithFillers(p, "{}", "{}", 1);
                  SetSchemaVersion(p, SqliteStore::kSchemaVersion + 1);
                },
                " was written by a newer version of the game", SqliteStore::Refusal::Newer}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A folder on the store's path is a file, so the missing folders cannot be created.
TEST_F(SqliteStoreTest, AFolderThatCannotBeCreatedIsReported) {
  WriteBytes(dir_ / "sub", "x");
  const std::string path = (dir_ / "sub" / "deeper" / "store.db").string();
  std::string error;
  EXPECT_EQ(SqliteStore::Open(path, error), nullptr);
  EXPECT_EQ(error.rfind("store " + path + " cannot be opened: ", 0), 0u) << error;
  EXPECT_EQ(ReadBytes(dir_ / "sub"), "x");
}

// Runs `open` in a child without privileges (as "nobody" when the tests run as root, since root
// passes every permission check) and returns the error it got.
std::string OpenWithoutPrivileges(const std::string& path) {
  Child child([&](Child& self) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      self.ToParent("cannot drop privileges");
      return;
    }
    std::string error;
    auto store = SqliteStore::Open(path, error);
    self.ToParent(store ? "opened" : error);
  });
  std::string line = child.FromChild();
  child.Wait();
  return line;
}

TEST_F(SqliteStoreTest, UnreadableLocationsAreReportedAndLeftAlone) {
  struct Case {
    const char* name;
    fs::path path;
    fs::perms folderMode;
    fs::perms fileMode;  // perms::unknown: no file
  };
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms passOnly = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Case cases[] = {
      {"folder nobody may enter, no store yet", dir_ / "locked" / "store.db", fs::perms::none, fs::perms::unknown},
      {"folder nobody may enter, store inside", dir_ / "locked2" / "store.db", fs::perms::none, readOnly},
      {"store nobody may write", dir_ / "open" / "store.db", readOnly | passOnly, readOnly},
      {"folder nobody may write, no store yet", dir_ / "full" / "store.db", readOnly | passOnly, fs::perms::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.path.parent_path());
    std::string bytes;
    if (c.fileMode != fs::perms::unknown) {
      auto store = OpenStore(c.path.string());
      ASSERT_NE(store, nullptr);
      store->SetText("save", "kept");
      store.reset();
      bytes = ReadBytes(c.path);
      fs::permissions(c.path, c.fileMode);
    }
    fs::permissions(c.path.parent_path(), c.folderMode);

    std::string error = OpenWithoutPrivileges(c.path.string());
    EXPECT_EQ(error.rfind("store " + c.path.string() + " cannot be opened: ", 0), 0u) << error;
    EXPECT_NE(error.find("ermission denied"), std::string::npos) << error;

    fs::permissions(c.path.parent_path(), fs::perms::owner_all);
    if (c.fileMode != fs::perms::unknown) {
      EXPECT_EQ(ReadBytes(c.path), bytes);
    }
    EXPECT_EQ(NamesIn(c.path.parent_path()).size(), c.fileMode != fs::perms::unknown ? 1u : 0u);
  }
}

TEST_F(SqliteStoreTest, ReadTellsAbsentFromValuesOfAnotherKind) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    store->SetText("text", "t");
  }
  // Another program put a blob and a real number into our table.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES ('blob', x'00ff10'), ('real', 2.5)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Read("missing").kind, StoredEntry::Kind::Absent);
  EXPECT_EQ(store->Read("text").kind, StoredEntry::Kind::Text);
  const StoredEntry blob = store->Read("blob");
  EXPECT_EQ(blob.kind, StoredEntry::Kind::Other);
  EXPECT_EQ(blob.text, std::string("\0\xff\x10", 3));
  EXPECT_EQ(blob.problem, "a blob of 3 bytes");
  EXPECT_EQ(store->Read("real").kind, StoredEntry::Kind::Other);
  EXPECT_TRUE(store->HasKey("blob"));
  EXPECT_EQ(store->GetText("blob"), std::nullopt);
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

TEST_F(SqliteStoreTest, ANewStoreThatCannotBeWrittenLeavesNothingBehind) {
  const std::string path = (dir_ / "new folder" / "store.db").string();
  Child child([&](Child& self) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {0, 0};  // a full disk: no file may grow
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    auto store = SqliteStore::Open(path, error);
    self.ToParent(store ? "opened" : error);
  });
  const std::string error = child.FromChild();
  child.Wait();
  EXPECT_EQ(error.rfind("store " + path + " cannot be opened: ", 0), 0u) << error;
  EXPECT_TRUE(NamesIn(dir_).empty());
}

TEST_F(SqliteStoreTest, APathEndingInASlashIsRefusedAndMakesNoFolder) {
  const std::string path = (dir_ / "store.db").string() + "/";
  std::string error;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  EXPECT_EQ(SqliteStore::Open(path, error, &why), nullptr);
  EXPECT_EQ(why, SqliteStore::Refusal::Unavailable);
  EXPECT_NE(error.find("names a folder"), std::string::npos) << error;
  EXPECT_TRUE(NamesIn(dir_).empty());
}

TEST_F(SqliteStoreTest, OpenToReadReadsTheLatestWritesAndChangesNothing) {
  const fs::path path = StorePath();
  MakeStoreKilledAfterWrites(path);
  const auto before = Snapshot(dir_);
  {
    std::string error;
    auto store = SqliteStore::OpenToRead(path.string(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetText("Data"), "{\"Game\":{\"Level\":{\"Value\":3}}}");
    EXPECT_FALSE(store->SetText("Data", "x"));
  }
  EXPECT_EQ(Snapshot(dir_), before);

  // Where the game would make a new store, a look makes nothing.
  for (const auto& [name, refusal] : {std::pair{"missing.db", SqliteStore::Refusal::Missing},
                                      std::pair{"empty.db", SqliteStore::Refusal::Empty}}) {
    if (std::string(name) == "empty.db") WriteBytes(dir_ / name, "");
    const auto files = Snapshot(dir_);
    std::string error;
    SqliteStore::Refusal why = SqliteStore::Refusal::None;
    EXPECT_EQ(SqliteStore::OpenToRead((dir_ / name).string(), error, &why), nullptr);
    EXPECT_EQ(why, refusal) << name;
    EXPECT_EQ(Snapshot(dir_), files) << name;
  }
}

TEST_F(SqliteStoreTest, AStoreOfTheFirstVersionOpensAndIsMarkedWithTheCurrentOne) {
  const fs::path path = StorePath();
  MakeStoreWithFillers(path, "{\"Game\":{}}", "{}", 1);
  SetSchemaVersion(path, 0);
  {
    auto store = OpenStore(path.string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetText("Data"), "{\"Game\":{}}");
  }
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(static_cast<unsigned char>(bytes[63]), SqliteStore::kSchemaVersion);
}

}  // namespace
