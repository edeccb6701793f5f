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

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file in a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
  }
  return files;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Creates an SQLite file of another program with plain SQLite calls. With `keepWal` its writes stay
// in the WAL, as when that program was killed, so that a checkpoint would change the file.
void MakeForeignDatabase(const fs::path& path, const char* journalMode, const std::string& table,
                         const std::string& columns, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keepWal ? 1 : 0, nullptr);
  std::string sql = std::string("PRAGMA journal_mode=") + journalMode + "; PRAGMA wal_autocheckpoint=0; CREATE TABLE " +
                    table + " (" + columns + "); INSERT INTO " + table + " (key) VALUES ('x');";
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// A child process running part of a test. It talks to the parent through two pipes: it writes
// lines to `toParent` and may wait for a line on `fromParent`.
class Child {
 public:
  explicit Child(const std::function<void(Child&)>& body) {
    int up[2];
    int down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(up[0]);
      ::close(down[1]);
      toParent_ = up[1];
      fromParent_ = down[0];
      Log::Quiet();
      body(*this);
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    fromChild_ = up[0];
    toChild_ = down[1];
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) Kill();
    ::close(fromChild_);
    ::close(toChild_);
  }

  // In the child.
  void ToParent(const std::string& line) {
    std::string out = line + "\n";
    if (::write(toParent_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(3);
  }
  std::string FromParent() { return ReadLine(fromParent_); }

  // In the parent.
  std::string FromChild() { return ReadLine(fromChild_); }
  void ToChild(const std::string& line) {
    std::string out = line + "\n";
    if (::write(toChild_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) ADD_FAILURE() << "child gone";
  }
  // Kills the child with SIGKILL, as the system would, and waits until it is gone.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Reap();
  }
  // Waits for the child to end; its exit status, or -1 when a signal ended it.
  int Wait() {
    int status = Reap();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  int Reap() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

  pid_t pid_ = -1;
  bool reaped_ = false;
  int toParent_ = -1;
  int fromParent_ = -1;
  int fromChild_ = -1;
  int toChild_ = -1;
};

class SqliteStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sqlite_store_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Other users may pass through, for the tests that run without privileges.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    Log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  std::string StorePath() const { return (dir_ / "store.db").string(); }

  static std::unique_ptr<SqliteStore> OpenStore(const std::string& path) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  fs::path dir_;
};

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
};

class SqliteStoreRefusal : public SqliteStoreTest, public testing::WithParamInterface<Refusal> {};

TEST_P(SqliteStoreRefusal, LeavesTheFileAsItWasAndNamesThePath) {
  const Refusal& refusal = GetParam();
  const fs::path path = dir_ / "place" / "store.db";
  fs::create_directories(path.parent_path());
  refusal.make(path);
  const auto before = Snapshot(path.parent_path());

  std::string error;
  EXPECT_EQ(SqliteStore::Open(path.string(), error), nullptr);
  EXPECT_EQ(error.rfind("store " + path.string() + refusal.reason, 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(Snapshot(path.parent_path()), before);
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
        Refusal{"Directory", [](const fs::path& p) { fs::create_directory(p); }, " cannot be opened: "}),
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

}  // namespace
