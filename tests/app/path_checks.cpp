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

// Feeds the program a table of unusable command-line values, one test per row, and expects each to
// be turned down with a single line before any file is created. A row's arguments are completed
// with the test's folder, run through the fixture, and compared with the message the row names.
// The last test is the counterpart: a device that is not a regular file is still accepted for
// events and log.
struct BadValue {
  const char* name;
  std::string args;  // "@" stands for the test folder
  const char* says;
};
// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class BadCommandLine : public ProgramTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadCommandLine, IsOneLineExitCode2AndTouchesNothing) {
  // Nothing ever opens the other end of this pipe, so a program that simply opened it for writing
  // would wait forever.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::string args = GetParam().args;
  for (size_t at = args.find('@'); at != std::string::npos; at = args.find('@', at + 1)) args.replace(at, 1, dir.string());
  const Outcome run = Cashlane("--headless --frames 5 " + args);
  EXPECT_EQ(run.code, 2) << run.err;  // 124 would mean it blocked
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  // The two text files come from the fixture's redirects and the pipe from this test, so a store,
  // events or log file left by the refused run fails the comparison.
  EXPECT_EQ(store_test::NamesIn(dir), (std::vector<std::string>{"err.txt", "out.txt", "pipe"}));
}

// The seed 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold. The row
// names become part of the test names, so they must be unique and without spaces or dashes.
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
