// The analytics stand-ins: the exact line of every call, and their installation.
#include "platform/analytics/events_file_analytics.h"

#include <gtest/gtest.h>

#include "tests/platform/analytics/events_file_lines.h"

namespace {

TEST(EventsFileAnalytics, EveryCallWritesItsLine) {
  const std::string path = FreshEventsPath();
  std::string error;
  {
    auto analytics = EventsFileAnalytics::Open(path, error);
    ASSERT_NE(analytics, nullptr) << error;
    AnalyticsSdks::Progression().Initialize();
    AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
    AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Complete, "Game", "Level_1");
    AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Fail, "Game", "Level_2");
    // One parameter of each kind: text, flag, real and whole number. They must come out in this
    // order, with 100 written without a decimal point.
    AnalyticsSdks::Service().ReportEvent("level_finish",
                                         {{"level", "Level_1"}, {"result", true}, {"time", 2.5f}, {"progress", 100}});
    // An event without parameters still gets a "params" member, written as an empty object.
    AnalyticsSdks::Service().ReportEvent("nothing", {});
    AnalyticsSdks::Service().SendBufferedEvents();
    SocialSdk& social = AnalyticsSdks::Social();
    EXPECT_FALSE(social.IsInitialized());
    int called = 0;
    // The callback has to run inside Init, since it is checked right after the call with no frame
    // in between.
    social.Init([&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
  }
  // The block has ended, so the analytics object is gone and its lines are in the file. No frames
  // are stepped in this test, and each line carries a game time of 0.
  EXPECT_EQ(ReadLines(path),
            (std::vector<std::string>{
                R"({"t":0,"sdk":"progression","call":"init"})",
                R"({"t":0,"sdk":"progression","status":"start","progression":["Game","Level_1"]})",
                R"({"t":0,"sdk":"progression","status":"complete","progression":["Game","Level_1"]})",
                R"({"t":0,"sdk":"progression","status":"fail","progression":["Game","Level_2"]})",
                R"({"t":0,"sdk":"service","event":"level_finish","params":{"level":"Level_1","result":true,"time":2.5,"progress":100}})",
                R"({"t":0,"sdk":"service","event":"nothing","params":{}})",
                R"({"t":0,"sdk":"service","flush":true})",
                R"({"t":0,"sdk":"social","call":"init"})",
                R"({"t":0,"sdk":"social","call":"activate"})",
            }));
}

TEST(EventsFileAnalytics, InstalledWhileAliveThenSilentAgain) {
  const std::string path = FreshEventsPath();
  std::string error;
  auto analytics = EventsFileAnalytics::Open(path, error);
  ASSERT_NE(analytics, nullptr);
  AnalyticsSdks::Service().SendBufferedEvents();
  analytics.reset();
  AnalyticsSdks::Service().SendBufferedEvents();  // goes nowhere
  // The one line is from the flush before the reset; the flush after it must add nothing.
  EXPECT_EQ(ReadLines(path).size(), 1u);
}

TEST(EventsFileAnalytics, OpenFailureIsOneLine) {
  std::string error;
  EXPECT_EQ(EventsFileAnalytics::Open(::testing::TempDir(), error), nullptr);
  EXPECT_NE(error.find("folder"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
