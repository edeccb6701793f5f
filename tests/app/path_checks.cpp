// Values on the command line that name files or numbers, run as a player would type them: none
// can block the program, land somewhere unexpected or wrap around.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program_test.h"
#include "tests/platform/store/store_files.h"

namespace {

namespace fs = std::filesystem;
using program_test::Outcome;
using program_test::ProgramTest;

// Runs the built program on awkward command lines and files, then checks its exit code, what it
// wrote to stderr and what is left in the test folder. The first three groups are tables: each row
// gives arguments and the expected words, a fixture on top of ProgramTest runs one body per row,
// and the row's name ends the test's name. The single tests below arrange their files by hand.
// Where files must stay untouched, names or contents are taken before the run and compared after
// it. Cashlane's time limit turns a run that hangs into code 124.
struct BadValue {
  const char* name;
  std::string args;  // "@" stands for the test folder
  const char* says;
};
// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class BadCommandLine : public ProgramTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadCommandLine, IsOneLineExitCode2AndTouchesNothing) {
  // Opening a named pipe normally waits until someone opens the other end, and nobody does here.
  // It is made for rows that never mention it too, so that one list of expected names fits them
  // all.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::string args = GetParam().args;
  for (size_t at = args.find('@'); at != std::string::npos; at = args.find('@', at + 1)) args.replace(at, 1, dir.string());
  // The frame limit comes first, so a value that was wrongly accepted would give a short game that
  // ends by itself, while a blocked open runs into the 20 seconds.
  const Outcome run = Cashlane("--headless --frames 5 " + args, 20);
  EXPECT_EQ(run.code, 2) << run.err;  // 124 would mean it blocked
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  // Cashlane's redirections make err.txt and out.txt, and the test made the pipe. A store, events
  // file or log opened before the refusal would show up as one more name.
  EXPECT_EQ(store_test::NamesIn(dir), (std::vector<std::string>{"err.txt", "out.txt", "pipe"}));
}

// Rows that pass --log along with another bad value check that the log is not created before that
// value is refused. The quoted '' reaches the program as an empty argument. 18446744073709551616
// is 2^64, one more than an unsigned 64-bit number holds, so a parser that wraps would read it as
// 0. In 1200x10 the width is in range and only the height falls below 100.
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
                 "--store @/s.db --events @/e.jsonl --log @/log.txt --settings @/missing.json", "settings file"},
        BadValue{"EmptySettings", "--store @/s.db --events @/e.jsonl --settings ''", "--settings: needs a file path"},
        BadValue{"EmptyLevelFolder", "--store @/s.db --events @/e.jsonl --level-dir ''", "--level-dir: needs a folder"},
        BadValue{"MissingLevelFolder", "--store @/s.db --events @/e.jsonl --log @/log.txt --level-dir @/levels",
                 "no level left to play in"},
        BadValue{"SettingsIsAPipe", "--store @/s.db --events @/e.jsonl --log @/log.txt --settings @/pipe",
                 "is a named pipe"},
        BadValue{"SettingsIsEndlessRandomBytes", "--store @/s.db --events @/e.jsonl --settings /dev/urandom",
                 "/dev/urandom: is a device, not a file"},
        BadValue{"ReplayIsAPipe", "--replay @/pipe --events @/e.jsonl --log @/log.txt", "is a named pipe"},
        BadValue{"ScreenshotIsAPipe", "--store @/s.db --events @/e.jsonl --screenshot @/pipe", "is a named pipe"},
        BadValue{"WindowWithoutAHeight", "--store @/s.db --events @/e.jsonl --window 1200", "--window"},
        BadValue{"WindowTooSmall", "--store @/s.db --events @/e.jsonl --window 1200x10", "from 100 to 8192"},
        BadValue{"WindowNotANumber", "--store @/s.db --events @/e.jsonl --window wide", "WIDTHxHEIGHT"}),
    [](const auto& info) { return std::string(info.param.name); });

// An output that is a file the run keeps or writes already, however it is named: refused before
// anything is opened, and the player's save is still there byte for byte.
struct SameFile {
  const char* name;
  std::string args;  // "@" stands for the test folder; the store is @/s.db unless the case says
  // May hold "@" as well. The test expands it the same way as in args, because the message quotes
  // the path as it was given.
  const char* says;
};
void PrintTo(const SameFile& c, std::ostream* os) { *os << c.name; }

class OutputOnAnotherFile : public ProgramTest, public ::testing::WithParamInterface<SameFile> {};

TEST_P(OutputOnAnotherFile, IsRefusedWithOneLineAndTouchesNothing) {
  // A store with a save in it, the game's own one in the data folder, and a recording.
  storePath = Path("s.db");
  // Seed opens whatever storePath names, so the path has to be set before this call. Its store
  // object is destroyed when it returns, ahead of the file copy below.
  Seed({{"Data", kLevel5}});
  // Cashlane points XDG_DATA_HOME at the test's "data" folder, so this is the store a run without
  // --store would use.
  const fs::path own = dir / "data" / "cashlane" / "store.db";
  fs::create_directories(own.parent_path());
  fs::copy_file(storePath, own);
  // Makes a real recording for the row that replays run.rec. It plays on a store of its own, r.db,
  // so that s.db stays as seeded.
  ASSERT_EQ(Cashlane("--headless --frames 70 --store '" + Path("r.db") + "' --events /dev/null --record '" +
                     Path("run.rec") + "'").code, 0);
  fs::remove(Path("r.db"));
  Write("settings.json", "{}");
  // The link's target is relative to the folder the link is in, so link.db leads to the s.db
  // beside it. Comparing paths as text would miss that the two are one file.
  fs::create_symlink("s.db", dir / "link.db");
  // Taken once the setup is complete, since the recording run above adds files too. StoreFiles
  // leaves out out.txt and err.txt, which the next run rewrites.
  const auto before = StoreFiles();

  // Works on a copy of the text, because the row itself is constant. For a folder /tmp/x, "@/s.db"
  // becomes "/tmp/x/s.db".
  const auto inFolder = [&](std::string text) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) text.replace(at, 1, dir.string());
    return text;
  };
  const Outcome run = Cashlane(inFolder(GetParam().args), 20);
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(inFolder(GetParam().says)), std::string::npos) << run.err;
  EXPECT_EQ(StoreFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Program, OutputOnAnotherFile,
    ::testing::Values(
        SameFile{"RecordIsTheStore", "--headless --frames 5 --store @/s.db --events /dev/null --record @/s.db",
                 "--record \"@/s.db\" is the same file as the store"},
        SameFile{"RecordIsTheStoreByAnotherName",
                 "--headless --frames 5 --store @/s.db --events /dev/null --record @/./link.db",
                 "is the same file as the store"},
        SameFile{"RecordIsTheGamesOwnStore", "--headless --frames 5 --events /dev/null --record @/data/cashlane/store.db",
                 "is the same file as the store"},
        SameFile{"EventsIsTheStoresLog", "--headless --frames 5 --store @/link.db --events @/s.db-wal",
                 "is the same file as the store's log"},
        SameFile{"LogIsTheStore", "--headless --frames 5 --store @/s.db --events /dev/null --log @/link.db",
                 "--log"},
        SameFile{"LogOfASaveCommandIsTheStore", "save show --store @/s.db --log @/s.db", "--log"},
        SameFile{"ScreenshotIsTheRecording",
                 "--store @/s.db --events /dev/null --record @/new.rec --screenshot @/./new.rec --frames 1",
                 "is the same file as --record"},
        SameFile{"EventsIsTheRecordingReplayed", "--headless --replay @/run.rec --events @/run.rec",
                 "is the same file as the recording replayed"},
        SameFile{"LogIsTheSettingsFile",
                 "--headless --frames 5 --store @/s.db --events /dev/null --settings @/settings.json --log @/settings.json",
                 "is the same file as the settings file"},
        SameFile{"LogIsTheEventsFileTheReportReads", "report --events @/s.db --log @/link.db", "--log"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files the game reads that would block it or fill its memory: refused with one line naming the
// file, never waited on.
struct BlockingInput {
  const char* name;
  const char* pipe;  // made as a named pipe inside the test folder
  const char* args;
  // In the table below, 2 for a game that refuses to start and 1 for the report.
  int code;
};
void PrintTo(const BlockingInput& c, std::ostream* os) { *os << c.name; }

class BlockingInputFile : public ProgramTest, public ::testing::WithParamInterface<BlockingInput> {};

TEST_P(BlockingInputFile, IsRefusedAtOnce) {
  // mkfifo makes no parent folders. For the settings row this also creates "config", which makes
  // Cashlane use that folder instead of its default one, so the program meets the pipe. For plain
  // "events.jsonl" the parent is the test folder, which is already there.
  fs::create_directories((dir / GetParam().pipe).parent_path());
  ASSERT_EQ(::mkfifo((dir / GetParam().pipe).c_str(), 0600), 0);
  const Outcome run = Cashlane(GetParam().args, 20);
  EXPECT_EQ(run.code, GetParam().code) << run.err;  // 124: it waited on the pipe
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  // The row's relative name is enough here: it is found whether the message gives the path in full
  // or as typed.
  EXPECT_NE(run.err.find(GetParam().pipe), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("is a named pipe"), std::string::npos) << run.err;
}

// The two rows on default events files pass no --events, so the program falls back to its data
// folder, where the pipe is waiting.
INSTANTIATE_TEST_SUITE_P(
    Program, BlockingInputFile,
    ::testing::Values(
        BlockingInput{"UsersSettingsFile", "config/cashlane/settings.json", "--headless --frames 5 --store s.db", 2},
        BlockingInput{"DefaultEventsFileOfAGame", "data/cashlane/events.jsonl", "--headless --frames 5 --store s.db", 2},
        BlockingInput{"DefaultEventsFileOfTheReport", "data/cashlane/events.jsonl", "report", 1},
        BlockingInput{"EventsFileOfTheReport", "events.jsonl", "report --json --events events.jsonl", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused command makes no file: not the log, not the events file.
TEST_F(ProgramTest, RefusedCommandsMakeNoFile) {
  Seed({{"Data", kLevel5}});
  Write("broken.rec", "not a recording\n");
  // Neither made.log nor made.jsonl exists yet, so either one would make the final comparison
  // fail, as would a change to the seeded store.
  const auto before = StoreFiles();
  const Outcome reset = Cashlane("save reset --store '" + storePath + "' --log made.log");
  EXPECT_EQ(reset.code, 2) << reset.err;
  const Outcome replay = Cashlane("--headless --replay broken.rec --log made.log --events made.jsonl");
  EXPECT_EQ(replay.code, 2) << replay.err;
  EXPECT_EQ(std::count(replay.err.begin(), replay.err.end(), '\n'), 1) << replay.err;
  EXPECT_EQ(StoreFiles(), before);
}

// The report only reads the events file: one the player may read but not write is reported.
TEST_F(ProgramTest, TheReportReadsAnEventsFileItMayNotWrite) {
  Write("events.jsonl", R"({"t":1,"sdk":"progression","status":"start","progression":["Game","Level_1"]})" "\n");
  // This replaces the whole mode, so the owner loses write access as well. Read access for others
  // is needed because the run below may happen as another user.
  fs::permissions(eventsPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root passes permission checks, so under root the program is run as an unprivileged user;
  // otherwise the missing write permission would go unnoticed.
  const Outcome run = Cashlane("report --events events.jsonl", 60, true);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Level_1"), std::string::npos) << run.out;
}

// A store the player may write in a folder the game may not write in: not damaged, not moved,
// and the one line says why.
TEST_F(ProgramTest, AStoreInAFolderItMayNotWriteIsRefusedAsSuch) {
  const fs::path folder = dir / "read-only";
  fs::create_directories(folder);
  storePath = (folder / "store.db").string();
  Seed({{"Data", kLevel5}});
  // The file itself is open to everyone, which leaves the folder as the only cause of the refusal.
  fs::permissions(storePath, fs::perms::all);
  // Only write access is withheld. Without the exec bits the store inside could not be reached at
  // all, and the run would fail for a different reason. Seeding comes first because it creates a
  // file here.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string bytes = store_test::ReadBytes(storePath);
  // The store is named by a relative path because the expected message quotes its folder as plain
  // "read-only".
  const Outcome run = Cashlane("--headless --frames 5 --store read-only/store.db --events /dev/null", 60, true);
  // Restored before the checks, since the fixture's destructor must be able to delete the store
  // from this folder.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("cannot be opened: its folder read-only cannot be written (Permission denied)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("damaged"), std::string::npos) << run.err;
  // A journal left beside the store, or a copy set aside as damaged, would be a second name here.
  EXPECT_EQ(store_test::NamesIn(folder), std::vector<std::string>{"store.db"});
  EXPECT_EQ(store_test::ReadBytes(storePath), bytes);
}

// A device is accepted as the target of these two outputs, while the first table expects
// /dev/urandom to be refused as settings.
TEST_F(ProgramTest, EventsAndLogMayGoToDevNull) {
  const Outcome run = Cashlane("--headless --frames 5 --store '" + storePath + "' --events /dev/null --log /dev/null");
  EXPECT_EQ(run.code, 0) << run.err;
  // Nothing seeds a store in this test, so its existence shows that the run got as far as making
  // one.
  EXPECT_TRUE(fs::exists(storePath));
}

}  // namespace

#endif  // CASHLANE_PROGRAM
