// Helpers of the SQLite store's tests: file bytes and folder snapshots, SQLite files of other
// programs, damaged stores, child processes, and the fixture with a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"

namespace store_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file in a folder with its size and a hash of its bytes (short enough to print).
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) {
      files[entry.path().filename().string()] = "<folder>";
      continue;
    }
    const std::string bytes = ReadBytes(entry.path());
    files[entry.path().filename().string()] =
        std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

inline std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Creates an SQLite file of another program with plain SQLite calls. With `keepWal` its writes stay
// in the WAL, as when that program was killed, so that a checkpoint would change the file.
inline void MakeForeignDatabase(const fs::path& path, const char* journalMode, const std::string& table,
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

// A filler value with a marker of its own, long enough that a few fill a page.
inline std::string Filler(int i) {
  std::string marker = "FILLER-" + std::to_string(100 + i) + "-";
  return marker + std::string(800, static_cast<char>('a' + i % 26));
}

// A closed store of ours that spans several pages: "Data", "Data.previous" and `fillers` entries
// "f100", "f101", ... after them in key order.
inline void MakeStoreWithFillers(const std::filesystem::path& path, const std::string& data,
                                 const std::string& previous, int fillers = 40) {
  std::string error;
  auto store = SqliteStore::Open(path.string(), error);
  ASSERT_NE(store, nullptr) << error;
  ASSERT_TRUE(store->SetTexts({{"Data", data}, {"Data.previous", previous}}));
  for (int i = 0; i < fillers; ++i) ASSERT_TRUE(store->SetText("f" + std::to_string(100 + i), Filler(i)));
}

// Overwrites with zeros the page of the file that holds `marker` (4096-byte pages).
inline void ZeroPageHolding(const std::filesystem::path& path, std::string_view marker) {
  std::string bytes = ReadBytes(path);
  const size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos) << marker;
  const size_t page = at / 4096 * 4096;
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), page + 4096)), '\0');
  WriteBytes(path, bytes);
}

// A store of ours left by a copy killed after it wrote `data` as "Data", so that its -wal holds frames.
inline void MakeStoreKilledAfterWrites(const fs::path& path,
                                       const std::string& data = "{\"Game\":{\"Level\":{\"Value\":3}}}") {
  MakeStoreWithFillers(path, "{\"Game\":{}}", "{}");
  Child writer([&](Child& self) {
    std::string error;
    auto store = SqliteStore::Open(path.string(), error);
    self.ToParent(store && store->SetText("Data", data) ? "written" : error);
    self.FromParent();
  });
  EXPECT_EQ(writer.FromChild(), "written");
  writer.Kill();
  ASSERT_TRUE(fs::exists(path.string() + "-wal"));
}

// A store of ours at another schema version, set with plain SQLite calls.
inline void SetSchemaVersion(const fs::path& path, int version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace store_test
