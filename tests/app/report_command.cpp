// The program's analytics report, run as a user would: `cashlane report --events FILE [--json]`
// on events files written for the case, good lines and broken ones.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program_test.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using program_test::Outcome;

// Each test writes its events with WriteEvents first, then reads the parsed report through Report,
// or calls Cashlane itself when it wants the plain table or a failing run.
class ReportTest : public program_test::ProgramTest {
 protected:
  // Entry i of the list becomes line i + 1 of the file, which the expected line numbers below rely
  // on, and an empty entry becomes a blank line. Binary mode passes odd bytes through untouched.
  // The stream closes on return, so the text is on disk before the program starts, and a second
  // call replaces the file.
  void WriteEvents(const std::vector<std::string>& lines) {
    std::ofstream out(eventsPath, std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
  }
  Json Report() {
    const Outcome run = Cashlane("report --json --events '" + eventsPath + "'");
    EXPECT_EQ(run.code, 0) << run.err;
    // With exceptions turned off, bad output gives a discarded value instead of a throw, so the
    // next check can fail with the printed text. These checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    Json j = Json::parse(run.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << run.out;
    return j;
  }
};

// Progression(5, "fail", "Level_2") gives
// {"t":5.000000,"sdk":"progression","status":"fail","progression":["Game","Level_2"]}, as
// std::to_string writes six decimals. Nothing is escaped, so the arguments must not hold quotes or
// backslashes.
std::string Progression(double t, const char* status, const char* level) {
  return R"({"t":)" + std::to_string(t) + R"(,"sdk":"progression","status":")" + status +
         R"(","progression":["Game",")" + level + R"("]})";
}

// Every ad event carries the same time, so the counts must not depend on times that differ.
std::string Ad(const char* event, const char* type, const char* placement, const char* result) {
  std::string params = std::string(R"({"ad_type":")") + type + "\"";
  // A null placement leaves the key out altogether, which is not the same input as an empty
  // placement; the report shows such an ad under "".
  if (placement) params += std::string(R"(,"placement":")") + placement + "\"";
  params += std::string(R"(,"result":")") + result + R"(","connection":1})";
  return std::string(R"({"t":1,"sdk":"service","event":")") + event + R"(","params":)" + params + "}";
}

// Starts reported twice at one moment count once; a restart later counts; completions and
// failures give the rate and the attempts per completion; level names sort by their number.
TEST_F(ReportTest, LevelsCountAttemptsOutcomesAndRates) {
  // Level_10 has start events at 0.03, 5 and 7, which makes three starts, and the service event at
  // 0.03 adds none. Level_2 has them at 9 and 12, which makes two.
  WriteEvents({
      R"({"t":0.03,"sdk":"progression","call":"init"})",
      R"({"t":0.03,"sdk":"social","call":"init"})",
      Progression(0.03, "start", "Level_10"),
      Progression(0.03, "start", "Level_10"),  // the same start from two places
      R"({"t":0.03,"sdk":"service","event":"level_start","params":{"level":"Level_10"}})",
      Progression(5, "fail", "Level_10"),
      Progression(5, "start", "Level_10"),
      Progression(7, "start", "Level_10"),     // restarted during play
      Progression(9, "complete", "Level_10"),
      Progression(9, "start", "Level_2"),
      Progression(12, "fail", "Level_2"),
      Progression(12, "start", "Level_2"),
      Progression(12, "start", "Level_2"),
      "",
      R"({"t":13,"sdk":"service","flush":true})",
  });
  const Json j = Report();
  // Stops here on a wrong size, since indexing a const array past its end is undefined. Sorted as
  // text, Level_10 would come before Level_2.
  ASSERT_EQ(j["levels"].size(), 2u);
  const Json& two = j["levels"][0];
  const Json& ten = j["levels"][1];
  EXPECT_EQ(two["level"], "Level_2");
  EXPECT_EQ(two["starts"], 2);
  EXPECT_EQ(two["failures"], 1);
  // The rate is failures over finished attempts, 1 / (1 + 0); the start at 12 that has no outcome
  // yet does not lower it.
  EXPECT_EQ(two["failure_rate"], 1.0);
  // With no completion there is nothing to divide by, so the value is null rather than zero.
  EXPECT_TRUE(two["attempts_per_completion"].is_null());
  EXPECT_EQ(ten["starts"], 3);
  EXPECT_EQ(ten["completions"], 1);
  EXPECT_EQ(ten["failures"], 1);
  // One failure against one completion, 1 / (1 + 1); the restart at 7 is not taken as a failure.
  EXPECT_EQ(ten["failure_rate"], 0.5);
  EXPECT_EQ(ten["attempts_per_completion"], 3.0);
  EXPECT_EQ(j["unreadable"]["count"], 0);
  // All fifteen entries count as lines, the blank one too, though it is not reported as
  // unreadable.
  EXPECT_EQ(j["lines"], 15);
}

TEST_F(ReportTest, AdViewsByTypeAndPlacement) {
  // The availability event adds to no column. The last event is a start whose result is "failed",
  // so it counts as failed to show and not as started.
  WriteEvents({
      Ad("video_ads_available", "rewarded", "GetGiftButton", "success"),
      Ad("video_ads_started", "rewarded", "GetGiftButton", "start"),
      Ad("video_ads_watch", "rewarded", "GetGiftButton", "watched"),
      Ad("video_ads_started", "rewarded", "GetSkinButton", "start"),
      Ad("video_ads_watch", "rewarded", "GetSkinButton", "canceled"),
      Ad("video_ads_started", "interstitial", "AfterLevel", "start"),
      Ad("video_ads_started", "interstitial", "AfterLevel", "start"),
      Ad("video_ads_watch", "interstitial", "AfterLevel", "watched"),
      Ad("video_ads_started", "rewarded", nullptr, "failed"),
  });
  const Json j = Report();
  struct Row {
    const char *type, *placement;
    int started, watched, closedEarly, failed;
  };
  // Rows are ordered by ad type and then by placement, with the empty placement first, whatever
  // the order of the events.
  const Row expected[] = {{"interstitial", "AfterLevel", 2, 1, 0, 0},
                          {"rewarded", "", 0, 0, 0, 1},
                          {"rewarded", "GetGiftButton", 1, 1, 0, 0},
                          {"rewarded", "GetSkinButton", 1, 0, 1, 0}};
  ASSERT_EQ(j["ads"].size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Json& row = j["ads"][i];
    SCOPED_TRACE(row.dump());
    EXPECT_EQ(row["ad_type"], expected[i].type);
    EXPECT_EQ(row["placement"], expected[i].placement);
    EXPECT_EQ(row["started"], expected[i].started);
    EXPECT_EQ(row["watched"], expected[i].watched);
    EXPECT_EQ(row["closed_early"], expected[i].closedEarly);
    EXPECT_EQ(row["failed_to_show"], expected[i].failed);
  }
  // Ad events alone must not bring a level into the report.
  EXPECT_TRUE(j["levels"].empty());
}

// Broken lines are counted and named by number and reason; every good line is still counted.
TEST_F(ReportTest, UnreadableLinesAreNamedAndTheRestIsRead) {
  // Only the first and the last entry are good. The binary entry has eleven characters, so the
  // length of 12 takes in the closing zero byte as well.
  WriteEvents({
      Progression(1, "start", "Level_1"),
      R"({"t":2,"sdk":"progression","status":"comp)",  // cut short
      "[1,2,3]",
      R"({"t":2,"event":"level_start"})",
      R"({"t":2,"sdk":"progression","status":"won","progression":["Game","Level_1"]})",
      R"({"t":2,"sdk":"progression","status":"fail","progression":["Game"]})",
      R"({"t":2,"sdk":"service","event":"video_ads_watch","params":{"placement":"GetGiftButton"}})",
      std::string("\xff\xfe binary \x01", 12),
      Progression(3, "complete", "Level_1"),
  });
  const Json j = Report();
  const std::vector<std::pair<int, std::string>> named = {
      {2, "not JSON"},
      {3, "not a JSON object"},
      {4, "no \"sdk\" text"},
      {5, "a progression status that is not start, complete or fail"},
      {6, "a progression event without its level name"},
      {7, "an ad event without an \"ad_type\" text"},
      {8, "not JSON"},
  };
  ASSERT_EQ(j["unreadable"]["count"], named.size());
  for (size_t i = 0; i < named.size(); ++i) {
    EXPECT_EQ(j["unreadable"]["lines"][i]["line"], named[i].first);
    EXPECT_EQ(j["unreadable"]["lines"][i]["reason"], named[i].second);
  }
  ASSERT_EQ(j["levels"].size(), 1u);
  EXPECT_EQ(j["levels"][0]["starts"], 1);
  EXPECT_EQ(j["levels"][0]["completions"], 1);

  // The same file again as a table: unreadable lines do not turn the exit code into an error.
  const Outcome table = Cashlane("report --events '" + eventsPath + "'");
  EXPECT_EQ(table.code, 0);
  EXPECT_NE(table.out.find("7 unreadable lines:\n  line 2: not JSON\n"), std::string::npos) << table.out;
  // The spacing is part of the check, so a changed column width fails here. The values are 1
  // start, 1 completion, 0 failures, a rate of 0 / 1 and 1 / 1 attempts.
  EXPECT_NE(table.out.find("Level_1              1           1        0         0.0%                1.00"),
            std::string::npos)
      << table.out;
}

// Text from the file reaches the terminal escaped: a level name that would clear the screen, an
// 8-bit control, bytes that are no UTF-8; in the table and in JSON alike, and so does a path that
// is no UTF-8 (which the JSON writer used to abort on).
TEST_F(ReportTest, TextFromTheFileAndThePathIsEscaped) {
  const std::string clear = "Level_\x1b[2J\x1b[H";
  const std::string csi = "Level_\xc2\x9b" "31m";
  eventsPath = Path("events-\xff\xfe.jsonl");
  // The game writes its events as JSON: a control character in a name is a \u escape there.
  const auto start = [](const std::string& level) {
    return Json{{"t", 1}, {"sdk", "progression"}, {"status", "start"}, {"progression", {"Game", level}}}.dump();
  };
  const Json ad = {{"t", 1},
                   {"sdk", "service"},
                   {"event", "video_ads_started"},
                   {"params", {{"ad_type", "rewarded\x07"}, {"placement", "Gift\x1b]0;title\x07"}, {"result", "started"}}}};
  WriteEvents({start(clear), start(csi), ad.dump(),
               "{\"t\":3,\"sdk\":\"progression\",\"status\":\"start\",\"progression\":[\"Game\",\"Level_\xff\"]}"});
  const auto printable = [](const std::string& text) {
    for (unsigned char c : text) {
      if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
    }
    return text.find("\xc2\x9b") == std::string::npos;
  };

  const Outcome table = Cashlane("report --events '" + eventsPath + "'");
  EXPECT_EQ(table.code, 0) << table.err;
  EXPECT_TRUE(printable(table.out)) << table.out;
  EXPECT_NE(table.out.find("Level_\\x1b[2J\\x1b[H"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("Level_\\u009b31m"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("events-\\xff\\xfe.jsonl"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("Gift\\x1b]0;title\\x07"), std::string::npos) << table.out;

  const Outcome json = Cashlane("report --json --events '" + eventsPath + "'");
  ASSERT_EQ(json.code, 0) << json.err;  // not killed by an abort
  EXPECT_TRUE(printable(json.out)) << json.out;
  for (unsigned char c : json.out) EXPECT_LT(c, 0x80) << json.out;
  const Json j = Json::parse(json.out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << json.out;
  EXPECT_EQ(j["file"], Path("events-\\xff\\xfe.jsonl"));
  ASSERT_EQ(j["levels"].size(), 2u);  // the line with a level name that is no UTF-8 is not JSON
  EXPECT_EQ(j["levels"][0]["level"], clear);
  EXPECT_EQ(j["levels"][1]["level"], csi);
  EXPECT_EQ(j["unreadable"]["count"], 1);
}

// A missing file or a folder is one line and exit code 1. Nothing is printed on standard output.
TEST_F(ReportTest, AFileThatCannotBeReadIsOneLineAndAnErrorCode) {
  struct Case {
    const char* name;
    std::string path;
    int code;
    std::string says;
  };
  const std::string missing = (dir / "none.jsonl").string();
  const Case cases[] = {{"missing", missing, 1, "cannot read the events file " + missing + ": does not exist"},
                        {"a folder", dir.string(), 1, "is a folder, not a file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Cashlane("report --events '" + c.path + "'");
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  // Without --events: the default file in the data folder, which this run has not made.
  const Outcome defaulted = Cashlane("report");
  EXPECT_EQ(defaulted.code, 1);
  EXPECT_NE(defaulted.err.find("data/cashlane/events.jsonl"), std::string::npos) << defaulted.err;
  EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace

#endif  // CASHLANE_PROGRAM
