// The SQLite store refusing what it cannot use: files of other kinds, damaged or newer stores,
// places it may not read or write, full disks. It names the path, says why and changes nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_files.h"

using namespace store_test;
namespace fs = std::filesystem;

namespace {

// Runs `write` in a child whose files cannot grow past their size plus `room` bytes, so that big
// writes fail inside SQLite; the child reports what it saw, one line per item.
std::vector<std::string> FailInChild(const std::string& path, rlim_t room,
                                     const std::function<std::vector<std::string>(SqliteStore&)>& write) {
  // The child opens the store before the limit is set, so opening is not what fails. The limit is
  // set in a forked process because it holds for the whole process and would otherwise also stop
  // the test runner's own writes.
  Child child([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    if (!store) {
      self.ToParent("open failed: " + error);
      return;
    }
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is an absolute file size, not an allowance for new bytes, so it is counted from
    // the larger of the database and its log. If the larger one has 40960 bytes and `room` is
    // 65536, no file may grow past 106496. With SIGXFSZ ignored, a write past that returns an
    // error instead of killing the child.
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
  // A child that dies early closes its end of the pipe, and FromChild then returns an empty line,
  // so the loop ends instead of waiting forever. For the same reason an item from `write` must not
  // be empty, contain a newline or be the word "end".
  for (std::string line = child.FromChild(); line != "end" && !line.empty(); line = child.FromChild()) {
    lines.push_back(line);
  }
  child.Wait();
  return lines;
}

// The large value is this marker repeated, so any piece of it of 39 bytes or more that reached the
// log would contain the whole marker.
const std::string kSecretMarker = "SECRET-DOCUMENT-BODY";

// One line with `unwanted`, at any level, fails the check even if the wanted line was already
// found. `wanted` counts only in a line logged as an error.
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
    // The block closes this store before FailInChild forks, since an SQLite connection must not be
    // carried across a fork.
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    store->SetText("save", "old save");
    store->SetText("a", "old a");
  }
  // The loop stops at 4194320 bytes, the first multiple of the 20-byte marker that is not below 4
  // MiB. That is far more than the 64 KiB of room given below.
  std::string huge;
  while (huge.size() < (4 << 20)) huge += kSecretMarker;
  std::vector<std::string> seen = FailInChild(path, 64 << 10, [&](SqliteStore& store) {
    std::vector<std::string> lines;
    lines.push_back(store.SetText("save", huge) ? "text written" : "text refused");
    lines.push_back(LogHasLineWithout("\"save\"", kSecretMarker) ? "logged key only" : "log wrong");
    // The small "a" comes before the value that cannot fit, so a batch that was not all or nothing
    // would leave "new a" behind. The next line reads both keys back.
    lines.push_back(store.SetTexts({{"a", "new a"}, {"save", huge}}) ? "texts written" : "texts refused");
    lines.push_back(store.GetTextOr("save", "") + "/" + store.GetTextOr("a", ""));
    // A small write through the same connection must still succeed, which shows that the failed
    // ones left no transaction open and used up none of the room for good.
    lines.push_back(store.SetText("small", "fits") ? "small written" : "small refused");
    return lines;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"text refused", "logged key only", "texts refused", "old save/old a",
                                            "small written"}));

  // Reading again from the parent, with a new connection and no limit, checks what reached the
  // disk rather than what the child's connection believed.
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("save"), "old save");
  EXPECT_EQ(store->GetText("a"), "old a");
  EXPECT_EQ(store->GetText("small"), "fits");
}

// What is at the path before the store is asked to open it.
struct Refusal {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Runs once the parent folder exists. It may also leave a log or journal beside the path, which
  // the snapshots then cover.
  std::function<void(const fs::path& path)> make;
  // Compared as a prefix, so a reason ending in ": " leaves the detail after it free.
  const char* reason;  // expected right after "store <path>"
  SqliteStore::Refusal kind = SqliteStore::Refusal::None;  // checked when set
};

class SqliteStoreRefusal : public SqliteStoreTest, public testing::WithParamInterface<Refusal> {};

TEST_P(SqliteStoreRefusal, LeavesTheFileAsItWasAndNamesThePath) {
  const Refusal& refusal = GetParam();
  const fs::path path = dir_ / "place" / "store.db";
  fs::create_directories(path.parent_path());
  refusal.make(path);
  // Taken after `make`, this holds the name, size and hash of each file in the folder. A changed
  // byte, a removed log or a new side file left by opening would all make the later comparisons
  // fail.
  const auto before = Snapshot(path.parent_path());

  std::string error;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  EXPECT_EQ(SqliteStore::Open(path.string(), error, &why), nullptr);
  // rfind with position 0 can match only at the start, so this tests that the message begins with
  // the path and the reason.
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
                  // The journal is 512 bytes, 8 marker bytes and 504 zeros, under the name where
                  // SQLite looks for a rollback journal. An ordinary open may act on such a file,
                  // and the snapshot would show it.
                  MakeForeignDatabase(p, "DELETE", "scores", "key TEXT, value TEXT");
                  const std::string journalMagic("\xD9\xD5\x05\xF9\x20\xA1\x63\xD7", 8);
                  WriteBytes(p.string() + "-journal", journalMagic + std::string(504, '\0'));
                },
                " is not a store file"},
        Refusal{"TableOfOurNameButAnotherLayout",
                [](const fs::path& p) {
                  // The table name alone would match, so the refusal has to come from the columns.
                  MakeForeignDatabase(p, "WAL", "entries", "key TEXT, value TEXT, kind INTEGER");
                },
                " is not a store file"},
        Refusal{"Directory", [](const fs::path& p) { fs::create_directory(p); }, " cannot be opened: "},
        Refusal{"EmptyDatabaseOfAnotherProgram",
                [](const fs::path& p) {
                  sqlite3* db = nullptr;
                  // sqlite3_open writes no content by itself. Setting user_version forces a header
                  // to disk, giving a valid database that has no tables but is not blank.
                  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
                  EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
                  sqlite3_close(db);
                },
                " is not a store file", SqliteStore::Refusal::Foreign},
        Refusal{"StoreWithAZeroedPage",
                [](const fs::path& p) {
                  // The 40 fillers of 811 bytes need at least eight pages, so zeroing the one with
                  // filler 20 leaves the file's header page intact. The store is already closed
                  // here, so the marker can be found in the main file.
                  MakeStoreWithFillers(p, "{}", "{}");
                  ZeroPageHolding(p, Filler(20));
                },
                " is damaged: ", SqliteStore::Refusal::Damaged},
        Refusal{"StoreCutShort",
                [](const fs::path& p) {
                  MakeStoreWithFillers(p, "{}", "{}");
                  // Cutting 12288 bytes removes three whole pages, so the remaining pages are
                  // intact but the file is shorter than its header says.
                  fs::resize_file(p, fs::file_size(p) - 3 * 4096);
                },
                " is damaged: ", SqliteStore::Refusal::Damaged},
        Refusal{"DamagedStoreWithItsWal",
                [](const fs::path& p) {
                  // The zeroed page is in the main file while the log still holds the write of
                  // "Data". Both files must come through the refusal unchanged.
                  MakeStoreKilledAfterWrites(p);
                  ZeroPageHolding(p, Filler(30));
                },
                " is damaged: ", SqliteStore::Refusal::Damaged},
        Refusal{"StoreOfANewerVersion",
                [](const fs::path& p) {
                  MakeStoreWithFillers(p, "{}", "{}", 1);
                  // One above the current version is the smallest that counts as newer. It is set
                  // after the store is closed.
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
    // The group is dropped first, because after setuid the process may no longer change it. Both
    // changes are permanent, hence the child process.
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
  // The modes are given to owner, group and others alike, because the child is the owner in an
  // ordinary run but falls under others when the tests run as root.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms passOnly = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Case cases[] = {
      {"folder nobody may enter, no store yet", dir_ / "locked" / "store.db", fs::perms::none, fs::perms::unknown},
      {"folder nobody may enter, store inside", dir_ / "locked2" / "store.db", fs::perms::none, readOnly},
      {"store nobody may write", dir_ / "open" / "store.db", readOnly | passOnly, readOnly},
      {"folder nobody may write, no store yet", dir_ / "full" / "store.db", readOnly | passOnly, fs::perms::unknown},
      // Not damaged: the log cannot be made beside it.
      {"store anybody may write, in a folder nobody may write", dir_ / "shut" / "store.db", readOnly | passOnly,
       fs::perms::all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.path.parent_path());
    std::string bytes;
    if (c.fileMode != fs::perms::unknown) {
      // The store is made while its folder is still writable, and closed before its bytes are read
      // so that they are final. The folder's mode is changed last, since a locked folder would put
      // the file out of reach.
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
    // The first letter is left out so that both "Permission" and "permission" match.
    EXPECT_NE(error.find("ermission denied"), std::string::npos) << error;

    // Access is given back before the checks, because a parent that is not root could not list or
    // read a locked folder either.
    fs::permissions(c.path.parent_path(), fs::perms::owner_all);
    if (c.fileMode != fs::perms::unknown) {
      EXPECT_EQ(ReadBytes(c.path), bytes);
    }
    // Exactly the store file or nothing may be there, so a leftover log or shared-memory file
    // fails the case.
    EXPECT_EQ(NamesIn(c.path.parent_path()).size(), c.fileMode != fs::perms::unknown ? 1u : 0u);
  }
}

TEST_F(SqliteStoreTest, ANewStoreThatCannotBeWrittenLeavesNothingBehind) {
  const std::string path = (dir_ / "new folder" / "store.db").string();
  Child child([&](Child& self) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit covers regular files, so the child can still create folders and write its answer
    // to the pipe.
    struct rlimit limit = {0, 0};  // a full disk: no file may grow
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    auto store = SqliteStore::Open(path, error);
    self.ToParent(store ? "opened" : error);
  });
  const std::string error = child.FromChild();
  child.Wait();
  EXPECT_EQ(error.rfind("store " + path + " cannot be opened: ", 0), 0u) << error;
  // "new folder" did not exist before, so a folder created on the way to the store must be gone
  // again as well.
  EXPECT_TRUE(NamesIn(dir_).empty());
}

TEST_F(SqliteStoreTest, APathEndingInASlashIsRefusedAndMakesNoFolder) {
  // The slash is added to the string so that it reaches Open exactly as a user would type it.
  const std::string path = (dir_ / "store.db").string() + "/";
  std::string error;
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  EXPECT_EQ(SqliteStore::Open(path, error, &why), nullptr);
  EXPECT_EQ(why, SqliteStore::Refusal::Unavailable);
  EXPECT_NE(error.find("names a folder"), std::string::npos) << error;
  EXPECT_TRUE(NamesIn(dir_).empty());
}

}  // namespace
