// The program's save subcommand and its events file option, run as a player would: `cashlane
// save show`, `cashlane save reset [--yes]`, and --events pointing somewhere it cannot write.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_files.h"

namespace {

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
    // The process id keeps copies of this suite in other checkouts, run at the same time, apart.
    dir = fs::path(::testing::TempDir()) /
          ("program_" + std::to_string(::getpid()) + "_" + std::string(test->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    storePath = (dir / "store.db").string();
  }
  ~ProgramTest() override { fs::remove_all(dir); }

  Outcome Cashlane(const std::string& args) {
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    // A run that blocks ends after a minute with timeout's code 124 instead of hanging the suite.
    const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' timeout 60 '" CASHLANE_PROGRAM "' " + args +
                                " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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

  fs::path dir;
  std::string storePath;
};

TEST_F(ProgramTest, ShowPrintsTheDocumentExactlyAsStored) {
  const std::string text = "{\"Game\":{\"Coins\":{\"Value\":12}}, odd \xff bytes \t kept}";
  Seed({{"Data", text}});
  const Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, text + "\n");
}

TEST_F(ProgramTest, ShowSaysWhenNothingIsStored) {
  Seed({{"Other", "x"}});
  Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("no save document is stored"), std::string::npos) << run.out;

  const std::string missing = (dir / "missing.db").string();
  run = Cashlane("save show --store '" + missing + "'");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("no save document is stored"), std::string::npos);
  EXPECT_FALSE(fs::exists(missing));  // looking creates nothing
}

TEST_F(ProgramTest, ResetWithoutYesSaysWhatItWouldDoAndKeepsEverything) {
  Seed({{"Data", "{}"}, {"Data.previous", "{}"}});
  const Outcome run = Cashlane("save reset --store '" + storePath + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("--yes"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(storePath), std::string::npos);
  EXPECT_TRUE(Reopen()->HasKey("Data"));
}

TEST_F(ProgramTest, ResetWithYesRemovesTheDocumentOnly) {
  Seed({{"Data", "{}"}, {"Data.previous", "{}"}, {"Data.unreadable.20250101T000000Z", "junk"}});
  const Outcome run = Cashlane("save reset --yes --store '" + storePath + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("Data"));
  EXPECT_FALSE(store->HasKey("Data.previous"));
  EXPECT_EQ(store->GetTextOr("Data.unreadable.20250101T000000Z", ""), "junk");
  EXPECT_EQ(store->GetInt("AH_GA_Level"), 5);
}

struct BadEvents {
  const char* name;
  std::string path;  // relative paths are inside the test folder
};
void PrintTo(const BadEvents& c, std::ostream* os) { *os << c.name; }

class BadEventsPath : public ProgramTest, public ::testing::WithParamInterface<BadEvents> {};

TEST_P(BadEventsPath, IsOneLineExitCode2AndTouchesNothing) {
  std::string path = GetParam().path;
  if (path[0] != '/') path = (dir / path).string();
  if (path == (dir / "a folder").string()) fs::create_directories(path);
  const Outcome run = Cashlane("--headless --frames 5 --store '" + storePath + "' --events '" + path + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_FALSE(fs::exists(storePath));
  EXPECT_FALSE(fs::exists(dir / "data"));
  EXPECT_FALSE(fs::exists(dir / "no such folder"));
}

INSTANTIATE_TEST_SUITE_P(Program, BadEventsPath,
                         ::testing::Values(BadEvents{"Folder", "a folder"},
                                           BadEvents{"MissingFolder", "no such folder/events.jsonl"},
                                           BadEvents{"Unwritable", "/proc/version"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, GarbageSaveStillRunsAndIsKept) {
  Seed({{"Data", std::string(100000, '[')}});
  const std::string events = (dir / "events.jsonl").string();
  const Outcome run = Cashlane("--headless --frames 30 --store '" + storePath + "' --events '" + events + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("30 frames"), std::string::npos);
  EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
  auto store = Reopen();
  int kept = 0;
  for (const auto& key : store->Keys()) {
    if (key.rfind("Data.unreadable.", 0) == 0) {
      ++kept;
      EXPECT_EQ(store->GetTextOr(key, "").size(), 100000u);
    }
  }
  EXPECT_EQ(kept, 1);
  const std::string lines = Slurp(events);
  EXPECT_NE(lines.find(R"("sdk":"progression","status":"start","progression":["Game","Level_5"])"), std::string::npos);
}

// ---- A damaged store

const std::string kLevel5 = R"({"Game":{"Level":{"Value":5}}})";

struct Damage {
  const char* name;
  bool killedWriter;  // a copy of the game was killed, so the store has a -wal
};
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ProgramTest, public ::testing::WithParamInterface<Damage> {
 protected:
  // The store's files, without the program's output kept in the same folder.
  std::map<std::string, std::string> StoreFiles() {
    auto files = store_test::Snapshot(dir);
    files.erase("out.txt");
    files.erase("err.txt");
    return files;
  }
  void MakeDamaged() {
    store_test::MakeStoreWithFillers(storePath, kLevel5, "{}");
    if (GetParam().killedWriter) {
      Outcome run = Cashlane("--headless --frames 1 --store '" + storePath + "' --events /dev/null");
      ASSERT_EQ(run.code, 0) << run.err;
      store_test::WriteBytes(storePath + "-wal", std::string(4096, 'w'));
    }
    store_test::ZeroPageHolding(storePath, store_test::Filler(25));
  }
};

TEST_P(DamagedStore, ShowSaysItIsDamagedExits1AndChangesNothing) {
  MakeDamaged();
  const auto before = StoreFiles();
  const Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("store " + storePath + " is damaged"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(StoreFiles(), before);
}

TEST_P(DamagedStore, TheGameKeepsACopyAndGoesOnFromTheBestSave) {
  MakeDamaged();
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

INSTANTIATE_TEST_SUITE_P(Program, DamagedStore,
                         ::testing::Values(Damage{"ZeroedPage", false}, Damage{"ZeroedPageAndALog", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ShowOnAnEmptyFileSaysNothingIsStoredAndLeavesIt) {
  store_test::WriteBytes(storePath, "");
  const Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("no save document is stored"), std::string::npos) << run.out;
  EXPECT_EQ(store_test::NamesIn(dir), (std::vector<std::string>{"err.txt", "out.txt", "store.db"}));
  EXPECT_EQ(fs::file_size(storePath), 0u);
}

// ---- Values on the command line that must not block, surprise or wrap

struct BadValue {
  const char* name;
  std::string args;  // "@" stands for the test folder
  const char* says;
};
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class BadCommandLine : public ProgramTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadCommandLine, IsOneLineExitCode2AndTouchesNothing) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::string args = GetParam().args;
  for (size_t at = args.find('@'); at != std::string::npos; at = args.find('@', at + 1)) args.replace(at, 1, dir.string());
  const Outcome run = Cashlane("--headless --frames 5 " + args);
  EXPECT_EQ(run.code, 2) << run.err;  // 124 would mean it blocked
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(store_test::NamesIn(dir), (std::vector<std::string>{"err.txt", "out.txt", "pipe"}));
}

INSTANTIATE_TEST_SUITE_P(
    Program, BadCommandLine,
    ::testing::Values(
        BadValue{"EventsIsAPipe", "--store @/s.db --events @/pipe", "is a named pipe"},
        BadValue{"LogIsAPipe", "--store @/s.db --events @/e.jsonl --log @/pipe", "is a named pipe"},
        BadValue{"StoreIsAPipe", "--store @/pipe --events @/e.jsonl", "is a named pipe"},
        BadValue{"StoreIsAFolder", "--store @ --events @/e.jsonl", "is a folder"},
        BadValue{"EmptyStore", "--store '' --events @/e.jsonl", "--store: needs a file path"},
        BadValue{"EmptyEvents", "--store @/s.db --events ''", "--events: needs a file path"},
        BadValue{"StoreEndsInASlash", "--store @/s.db/ --events @/e.jsonl", "names a folder"},
        BadValue{"NegativeSeed", "--store @/s.db --events @/e.jsonl --seed -1", "--seed"},
        BadValue{"SeedBeyond64Bits", "--store @/s.db --events @/e.jsonl --seed 18446744073709551616", "--seed"},
        BadValue{"UnknownBotWithALog", "--store @/s.db --events @/e.jsonl --log @/log.txt --bot nosuch",
                 "unknown bot"},
        BadValue{"MissingSettingsWithALog",
                 "--store @/s.db --events @/e.jsonl --log @/log.txt --settings @/missing.json", "settings file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, EventsAndLogMayGoToDevNull) {
  const Outcome run = Cashlane("--headless --frames 5 --store '" + storePath + "' --events /dev/null --log /dev/null");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(storePath));
}

}  // namespace

#endif  // CASHLANE_PROGRAM
