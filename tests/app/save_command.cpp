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
#include "tests/app/program_test.h"
#include "tests/platform/store/store_files.h"

namespace {

namespace fs = std::filesystem;

using program_test::Outcome;
using program_test::ProgramTest;

// The text is deliberately not valid JSON and holds a byte that is not valid UTF-8, so the command
// passes only if it prints the stored bytes without parsing or re-encoding them. The single
// newline at the end is the program's own.
TEST_F(ProgramTest, ShowPrintsTheDocumentExactlyAsStored) {
  const std::string text = "{\"Game\":{\"Coins\":{\"Value\":12}}, odd \xff bytes \t kept}";
  Seed({{"Data", text}});
  const Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, text + "\n");
}

// A store without the document and a store file that does not exist get the same answer, and
// neither is an error.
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

// The refusal exits with 2 and names both the missing flag and the store it would have changed, so
// the user can check the path before repeating the command.
TEST_F(ProgramTest, ResetWithoutYesSaysWhatItWouldDoAndKeepsEverything) {
  Seed({{"Data", "{}"}, {"Data.previous", "{}"}});
  const Outcome run = Cashlane("save reset --store '" + storePath + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("--yes"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(storePath), std::string::npos);
  EXPECT_TRUE(Reopen()->HasKey("Data"));
}

// The document and its previous copy go together. The copy set aside as unreadable stays, and so
// does the game's separate AH_GA_Level entry, which is not among the pairs passed to Seed here.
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
// GoogleTest finds this by argument type, so it has to stay in the namespace of BadEvents; without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadEvents& c, std::ostream* os) { *os << c.name; }

class BadEventsPath : public ProgramTest, public ::testing::WithParamInterface<BadEvents> {};

// The events path has to be refused before anything is opened or created: neither the store, nor
// the default data folder, nor the missing parent of the events file may exist afterwards.
TEST_P(BadEventsPath, IsOneLineExitCode2AndTouchesNothing) {
  std::string path = GetParam().path;
  if (path[0] != '/') path = (dir / path).string();
  // Only the "Folder" case needs something on disk. The missing folder must not be made here, as
  // the last check expects it to be absent.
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

// "/proc/version" is absolute, so it is used as it stands: a file that exists on Linux but is
// read-only. The names become part of the test names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(Program, BadEventsPath,
                         ::testing::Values(BadEvents{"Folder", "a folder"},
                                           BadEvents{"MissingFolder", "no such folder/events.jsonl"},
                                           BadEvents{"Unwritable", "/proc/version"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hundred thousand opening brackets are both unfinished and very deeply nested, so reading them
// must fail cleanly rather than exhaust the stack. The game still runs all its frames and exits
// with 0.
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
    // True only when the key starts with the prefix. Exactly one such key must exist, holding the
    // garbage at its full length, so nothing was cut off or stored twice.
    if (key.rfind("Data.unreadable.", 0) == 0) {
      ++kept;
      EXPECT_EQ(store->GetTextOr(key, "").size(), 100000u);
    }
  }
  EXPECT_EQ(kept, 1);
  const std::string lines = Slurp(events);
  // The document is unreadable, so the 5 cannot come from it; the reset test above reads the same
  // number from AH_GA_Level.
  EXPECT_NE(lines.find(R"("sdk":"progression","status":"start","progression":["Game","Level_5"])"), std::string::npos);
}

// ---- A damaged store, and an empty file

class DamagedStoreShow : public ProgramTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses the kind of damage, a zeroed page alone or together with a log. The files
// are recorded before the run and compared after it, because showing a save must neither repair a
// damaged store nor move it aside.
TEST_P(DamagedStoreShow, SaysItIsDamagedExits1AndChangesNothing) {
  MakeDamagedStore(GetParam());
  const auto before = StoreFiles();
  const Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("store " + storePath + " is damaged"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(StoreFiles(), before);
}

// Bool() supplies false and then true, matching the two names in that order.
INSTANTIATE_TEST_SUITE_P(Program, DamagedStoreShow, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ZeroedPageAndALog" : "ZeroedPage"); });

// SQLite accepts a file of zero bytes as an empty database, so this is not reported as damage. The
// exact list of names shows that no journal or log file is left beside the store, and the size
// that no header was written into it.
TEST_F(ProgramTest, ShowOnAnEmptyFileSaysNothingIsStoredAndLeavesIt) {
  store_test::WriteBytes(storePath, "");
  const Outcome run = Cashlane("save show --store '" + storePath + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("no save document is stored"), std::string::npos) << run.out;
  EXPECT_EQ(store_test::NamesIn(dir), (std::vector<std::string>{"err.txt", "out.txt", "store.db"}));
  EXPECT_EQ(fs::file_size(storePath), 0u);
}

}  // namespace

#endif  // CASHLANE_PROGRAM
