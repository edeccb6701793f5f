// The events file: opening errors, the line form with the game time, appending, flushing.
#include "platform/analytics/events_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/analytics/events_file_lines.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the events file by what a reader finds on disk. Open gives either a file or null with a
// reason in the error text, and the refusals need no engine. The writing tests run on the engine
// fixture, because each line starts with the game time, which Step moves on; ReadLines then opens
// the path separately and compares whole lines.
TEST(EventsFile, FolderIsRefusedWithOneLine) {
  std::string error;
  EXPECT_EQ(EventsFile::Open(::testing::TempDir(), error), nullptr);
  EXPECT_NE(error.find(::testing::TempDir()), std::string::npos);
  EXPECT_NE(error.find("folder"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(EventsFile, MissingFolderIsRefusedAndNotCreated) {
  const std::string folder = ::testing::TempDir() + "no_such_folder_for_events";
  // A folder left by an earlier run would let Open succeed and spoil the final check that none was
  // created.
  std::filesystem::remove_all(folder);
  std::string error;
  EXPECT_EQ(EventsFile::Open(folder + "/events.jsonl", error), nullptr);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(EventsFile, EmptyPathIsRefused) {
  std::string error;
  EXPECT_EQ(EventsFile::Open("", error), nullptr);
  EXPECT_FALSE(error.empty());
}

class EventsFileTest : public EngineFixture {};

TEST_F(EventsFileTest, LinesCarryTheGameTimeAndAppendToWhatIsThere) {
  const std::string path = FreshEventsPath();
  {
    // The block closes this stream, so the earlier line is on disk before Open appends after it.
    std::ofstream earlier(path);
    earlier << "{\"t\":0,\"sdk\":\"social\",\"call\":\"init\"}\n";
  }
  std::string error;
  auto file = EventsFile::Open(path, error);
  ASSERT_NE(file, nullptr) << error;
  file->Write("service", JsonMembers().Bool("flush", true));
  // Thirty steps make half a second of game time, so the next line carries 0.5 where the first
  // carried 0.
  Step(30);
  file->Write("social", JsonMembers());
  // Destroying the file closes it before the lines are counted: one from before and two new.
  file.reset();
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"t":0,"sdk":"service","flush":true})");
  EXPECT_EQ(lines[2], R"({"t":0.5,"sdk":"social"})");
}

// A reader (the team's tools, whatever looks after a crash) sees every line as soon as it is
// written, without a flush or the file being closed.
TEST_F(EventsFileTest, EveryLineIsInTheFileAsSoonAsItIsWritten) {
  const std::string path = FreshEventsPath();
  std::string error;
  auto file = EventsFile::Open(path, error);
  ASSERT_NE(file, nullptr) << error;
  file->Write("service", JsonMembers().String("event", "level_start"));
  EXPECT_EQ(ReadLines(path), std::vector<std::string>{R"({"t":0,"sdk":"service","event":"level_start"})"});
  Step(30);
  file->Write("progression", JsonMembers().String("status", "start"));
  // The file is still open here, so the second line is seen without closing or flushing.
  EXPECT_EQ(ReadLines(path).size(), 2u);
}

TEST_F(EventsFileTest, FlushMakesLinesVisibleWhileOpen) {
  const std::string path = FreshEventsPath();
  std::string error;
  auto file = EventsFile::Open(path, error);
  ASSERT_NE(file, nullptr);
  file->Write("progression", JsonMembers().String("call", "init"));
  file->Flush();
  EXPECT_EQ(ReadLines(path), std::vector<std::string>{R"({"t":0,"sdk":"progression","call":"init"})"});
}

}  // namespace
