// The fixture of the program's process tests: runs the built `cashlane` in a folder of its own
// and gives its exit code and output; reads and writes files there and makes stores to run it on.
#pragma once

#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_files.h"

namespace program_test {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out, err;
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    Log::Quiet();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps tests run at the same time apart: ctest -j runs each test in a process
    // of its own, and copies of this suite in other checkouts may run at the same moment.
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests: one folder, not two
    dir = fs::path(::testing::TempDir()) / ("program_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    storePath = Path("store.db");
    eventsPath = Path("events.jsonl");
  }
  // A failed test's folder stays for a look at what the program left in it.
  ~ProgramTest() override {
    if (!HasFailure()) fs::remove_all(dir);
    fs::remove_all(dir.string() + "_config");
  }

  // Runs the program inside the test's folder, so relative paths in `args` name files there, with
  // its data folder in there too. A developer's own settings never reach a test: the config
  // folder is the test's "config" once the test has written one, else one whose settings point
  // the reachability probe at a loopback port where nothing listens. The program runs with
  // CASHLANE_LOOPBACK_ONLY, so no request of a test ever leaves the machine.
  // A run that blocks ends after `seconds` with timeout's code 124 instead of hanging the suite.
  // `unprivileged` runs it as "nobody" when the tests run as root (root passes every permission
  // check), for the cases of files it may read but not write.
  Outcome Cashlane(const std::string& args, int seconds = 60, bool unprivileged = false) {
    const std::string out = Path("out.txt"), err = Path("err.txt");
    const std::string config = fs::exists(dir / "config") ? Path("config") : DefaultConfigFolder();
    const std::string as = unprivileged && ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string command = "cd '" + dir.string() + "' && CASHLANE_LOOPBACK_ONLY=1 XDG_DATA_HOME='" +
                                Path("data") + "' XDG_CONFIG_HOME='" + config + "' timeout " +
                                std::to_string(seconds) + " " + as + "'" CASHLANE_PROGRAM "' " + args + " >'" + out +
                                "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    // A run that aimed a request off the machine fails the test, whatever the test checks.
    if (outcome.err.find("HTTP: not sent, only loopback addresses are allowed here") != std::string::npos) {
      ADD_FAILURE() << "the program aimed a request off the machine:\n" << outcome.err;
    }
    return outcome;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Next to the test's folder, so that the folder holds only what the test and the program put there.
  std::string DefaultConfigFolder() const {
    const fs::path folder = dir.string() + "_config";
    fs::create_directories(folder / "cashlane");
    std::ofstream(folder / "cashlane" / "settings.json") << R"({"echoServer": "http://127.0.0.1:9/"})" << "\n";
    return folder.string();
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The file `name` in the test's folder; "" when there is none.
  std::string Read(const std::string& name) const { return Slurp(Path(name)); }
  // Writes `text` to `name` in the test's folder, its folders made as needed; gives its path.
  std::string Write(const std::string& name, const std::string& text) const {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
    return Path(name);
  }
  void Seed(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string error;
    auto store = SqliteStore::Open(storePath, error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_TRUE(store->SetTexts(texts));
    store->SetInt("AH_GA_Level", 5);
  }
  std::unique_ptr<SqliteStore> Reopen() {
    std::string error;
    auto store = SqliteStore::Open(storePath, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  // The store's files, without the program's output kept in the same folder.
  std::map<std::string, std::string> StoreFiles() {
    auto files = store_test::Snapshot(dir);
    files.erase("out.txt");
    files.erase("err.txt");
    return files;
  }
  // A store with a save at level 5 and a page of other entries zeroed; with `withLog`, the game
  // ran on it first and a -wal is left beside it.
  void MakeDamagedStore(bool withLog) {
    store_test::MakeStoreWithFillers(storePath, kLevel5, "{}");
    if (withLog) {
      Outcome run = Cashlane("--headless --frames 1 --store '" + storePath + "' --events /dev/null");
      ASSERT_EQ(run.code, 0) << run.err;
      store_test::WriteBytes(storePath + "-wal", std::string(4096, 'w'));
    }
    store_test::ZeroPageHolding(storePath, store_test::Filler(25));
  }

  static inline const std::string kLevel5 = R"({"Game":{"Level":{"Value":5}}})";
  fs::path dir;
  std::string storePath, eventsPath;  // the usual store and events file, in the test's folder
};

}  // namespace program_test

#endif  // CASHLANE_PROGRAM
