// The analytics facade, seen through the events file: level names from the stored counter, the
// start/complete/fail guard, start-up of the services and the custom events.
#include "services/analytics_helper.h"

#include <gtest/gtest.h>

#include "tests/services/analytics_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The progression line for a level started at time 0; a start after any Step has another "t" and
// must be spelled out. Start(4) ends in "progression":["Game","Level_4"]}.
std::string Start(int n) {
  return R"({"t":0,"sdk":"progression","status":"start","progression":["Game","Level_)" + std::to_string(n) +
         R"("]})";
}
// The service's line for the same start. StartLevel writes it directly after the progression line,
// so the two are expected as a pair.
std::string StartEvent(int n) {
  return R"({"t":0,"sdk":"service","event":"level_start","params":{"level":"Level_)" + std::to_string(n) + R"("}})";
}

class AnalyticsHelperTest : public AnalyticsFixture {};

TEST_F(AnalyticsHelperTest, FirstLevelStartedAndWon) {
  AnalyticsHelper::StartLevel();
  // 30 frames at 60 a second give the 0.5 s seen in "t" and "time" below.
  Step(30);
  AnalyticsHelper::CompleteLevel();
  // With nothing stored, the level counts as 1. Completing it stores 2, and the next start takes
  // its name from that.
  EXPECT_EQ(store.GetInt("AH_GA_Level"), 2);
  EXPECT_FALSE(AnalyticsHelper::LevelWasStarted);
  AnalyticsHelper::StartLevel();
  EXPECT_EQ(Written(), (Lines{
                         Start(1),
                         StartEvent(1),
                         R"({"t":0.5,"sdk":"progression","status":"complete","progression":["Game","Level_1"]})",
                         R"({"t":0.5,"sdk":"service","event":"level_finish","params":{"level":"Level_1","result":true,"time":0.5,"progress":100}})",
                         R"({"t":0.5,"sdk":"progression","status":"start","progression":["Game","Level_2"]})",
                         R"({"t":0.5,"sdk":"service","event":"level_start","params":{"level":"Level_2"}})",
                     }));
}

TEST_F(AnalyticsHelperTest, LossThenRestartFromTheLosePanel) {
  store.SetInt("AH_GA_Level", 4);
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::StartLevel();  // the restart is reported before the failure
  // The flag is not a count: two starts are closed by one failure. The counter stays at 4, so the
  // level keeps its name when it is played again.
  AnalyticsHelper::FailLevel();
  EXPECT_FALSE(AnalyticsHelper::LevelWasStarted);
  EXPECT_EQ(store.GetInt("AH_GA_Level"), 4);
  EXPECT_EQ(Written(), (Lines{
                         Start(4), StartEvent(4), Start(4), StartEvent(4),
                         R"({"t":0,"sdk":"progression","status":"fail","progression":["Game","Level_4"]})",
                         R"({"t":0,"sdk":"service","event":"level_finish","params":{"level":"Level_4","result":false,"time":0.0,"progress":0}})",
                     }));
}

TEST_F(AnalyticsHelperTest, RestartDuringPlayKeepsTheFlag) {
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::StartLevel();
  EXPECT_TRUE(AnalyticsHelper::LevelWasStarted);
  AnalyticsHelper::CompleteLevel();
  // Two starts and one completion, each written as a pair of lines: 3 x 2 = 6.
  EXPECT_EQ(Written().size(), 6u);
}

TEST_F(AnalyticsHelperTest, OnlyTheFirstOutcomeAfterAStartCounts) {
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::CompleteLevel();
  // The first completion cleared the flag, so this call and the failure below write nothing. The
  // counter goes from 1 to 2 once and not on to 3.
  AnalyticsHelper::CompleteLevel();
  AnalyticsHelper::FailLevel();
  EXPECT_EQ(store.GetInt("AH_GA_Level"), 2);
  EXPECT_EQ(Written().size(), 4u);  // the start pair and the completion pair
}

TEST_F(AnalyticsHelperTest, OutcomeWithoutAStartIsDropped) {
  AnalyticsHelper::FailLevel();
  AnalyticsHelper::CompleteLevel();
  EXPECT_TRUE(Written().empty());
  // The dropped completion must not touch the counter: the key is not even created.
  EXPECT_FALSE(store.HasKey("AH_GA_Level"));
}

TEST_F(AnalyticsHelperTest, NamesKeepCountingPastTheLevelList) {
  store.SetInt("AH_GA_Level", 30);
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::CompleteLevel();
  AnalyticsHelper::StartLevel();
  const Lines lines = Written();
  // Three pairs: the start of 30 at index 0, its completion at 2 and the start of 31 at 4.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], Start(30));
  EXPECT_EQ(lines[4], Start(31));
}

TEST_F(AnalyticsHelperTest, WithoutAStoreEveryLevelIsLevel1) {
  AnalyticsHelper::UseStore(nullptr);
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::CompleteLevel();
  AnalyticsHelper::StartLevel();
  // Index 4 is the second start, after two pairs. The completion had nowhere to keep the new
  // number, so the name is Level_1 again.
  EXPECT_EQ(Written()[4], Start(1));
}

TEST_F(AnalyticsHelperTest, InitStartsProgressionThenInitialisesAndActivatesSocial) {
  AnalyticsHelper::Init();
  // The second call writes two lines against three for the first: progression starts again, while
  // social skips "init" and is only activated.
  AnalyticsHelper::Init();  // already initialised: activated only
  EXPECT_EQ(Written(), (Lines{
                         R"({"t":0,"sdk":"progression","call":"init"})",
                         R"({"t":0,"sdk":"social","call":"init"})",
                         R"({"t":0,"sdk":"social","call":"activate"})",
                         R"({"t":0,"sdk":"progression","call":"init"})",
                         R"({"t":0,"sdk":"social","call":"activate"})",
                     }));
}

TEST_F(AnalyticsHelperTest, SendVendraEventReportsWithoutFlushing) {
  AnalyticsHelper::SendVendraEvent("video_ads_watch", {{"placement", "GetGiftButton"}, {"result", "watched"}});
  // Written() flushes the file itself, and that leaves no line. A flush by the service would
  // appear as a second line with "flush":true.
  EXPECT_EQ(Written(), (Lines{R"({"t":0,"sdk":"service","event":"video_ads_watch","params":{"placement":"GetGiftButton","result":"watched"}})"}));
}

// One event with the call that sends it. send is a plain function pointer, so its lambda cannot
// capture; params is compared as text, which makes key order and number format count as well.
struct CustomEvent {
  const char* name;
  void (*send)();
  std::string params;  // the "params" object of the line
};
void PrintTo(const CustomEvent& c, std::ostream* os) { *os << c.name; }

class CustomEvents : public AnalyticsHelperTest, public ::testing::WithParamInterface<CustomEvent> {};

TEST_P(CustomEvents, SendTheirParametersInOrderThenFlush) {
  GetParam().send();
  const Lines lines = Written();
  ASSERT_EQ(lines.size(), 2u);
  // The expected line is pieced together around the case's name and its parameter text, both used
  // exactly as given.
  EXPECT_EQ(lines[0], R"({"t":0,"sdk":"service","event":")" + std::string(GetParam().name) + R"(","params":)" +
                          GetParam().params + "}");
  EXPECT_EQ(lines[1], R"({"t":0,"sdk":"service","flush":true})");
}

// The calls and the expected texts differ in order on purpose: "easy" is the last argument of the
// level start but the fourth key written. The error case checks that quotes inside a value are
// escaped. The price is passed as the float 0.99f and must appear as 0.99, not with the extra
// digits that widening it to double would show.
INSTANTIATE_TEST_SUITE_P(
    AnalyticsHelper, CustomEvents,
    ::testing::Values(
        CustomEvent{"level_start",
                    [] { AnalyticsHelper::VendraLevelStartEvent(3, "Forest", 10, 1, true, "normal", "classic", "easy"); },
                    R"({"level_number":3,"level_name":"Forest","level_count":10,"level_diff":"easy","level_loop":1,)"
                    R"("level_random":true,"level_type":"normal","game_mode":"classic"})"},
        CustomEvent{"level_finish",
                    [] {
                      // The last two arguments are the continue count and the time: 2 and 45
                      // appear as "continue":2 and "time":45, with the time written much earlier
                      // in the line.
                      AnalyticsHelper::VendraLevelFinishEvent(3, "Forest", 10, "easy", 1, "win", 100, false, "normal",
                                                              "classic", 2, 45);
                    },
                    R"({"level_number":3,"level_name":"Forest","level_count":10,"level_diff":"easy","level_loop":1,)"
                    R"("result":"win","time":45,"progress":100,"level_random":false,"level_type":"normal",)"
                    R"("continue":2,"game_mode":"classic"})"},
        CustomEvent{"level_up", [] { AnalyticsHelper::VendraLevelUpEvent(12); }, R"({"level":12})"},
        CustomEvent{"tutorial", [] { AnalyticsHelper::VendraTutorialEvent("swipe"); }, R"({"step_name":"swipe"})"},
        CustomEvent{"technical", [] { AnalyticsHelper::VendraTechnicialCohortEvent("boot", true); },
                    R"({"step_name":"boot","first_start":true})"},
        CustomEvent{"errors", [] { AnalyticsHelper::VendraErrorEvent("load", "shop", "missing \"icon\""); },
                    R"({"type":"load","place":"shop","error_name":"missing \"icon\""})"},
        CustomEvent{"rate_us", [] { AnalyticsHelper::VendraRateUsEvent("level_5", 4); },
                    R"({"show_reason":"level_5","rate_result":4})"},
        CustomEvent{"payment_succeed", [] { AnalyticsHelper::PaySucceed("coins_500", "USD", 0.99f, "consumable"); },
                    R"({"inapp_id":"coins_500","currency":"USD","price":0.99,"inapp_type":"consumable"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsHelperTest, LevelStartEventWritesItsLogLine) {
  AnalyticsHelper::VendraLevelStartEvent(1, "a", 1, 0, false, "t", "m", "d");
  EXPECT_TRUE(Log::Contains(LogLevel::Info, "Level_Event"));
}

}  // namespace
