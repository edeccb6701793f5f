// The whole cycle headless: `cashlane --headless --bot play --levels 12` plays twelve levels
// through every screen. The coins in the save document must be what the rules pay for the
// bot's choices as it printed them, the stored level 12, and the events file must hold one
// completion per won level, each after that level's start.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/app/program_test.h"
#include "tests/support/test_http_server.h"

namespace {

class PlayBotTest : public program_test::ProgramTest {
 protected:
  // Runs the program on the test's store and events file.
  int Run(const std::string& args) {
    return Cashlane(args + " --store '" + storePath + "' --events '" + eventsPath + "'").code;
  }

  // The coins the rules pay for the printed choices: a won level at stored level L pays
  // 100 + 10 L when the x3 offer is declined and four times that when its video is watched;
  // a watched skin gift aiming at coins (target 0) pays 1000; the shop takes 500 per unlock
  // and pays 100 per watched video.
  static int64_t CoinsForChoices(const std::string& out) {
    int64_t coins = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (const auto n = NumberAfter(line, "play: declined the x3 offer at level ")) coins += 100 + 10 * *n;
      if (const auto n = NumberAfter(line, "play: x3 video watched at level ")) coins += 4 * (100 + 10 * *n);
      if (const auto n = NumberAfter(line, "play: skin gift watched, target "); n && *n == 0) coins += 1000;
      if (line == "play: shop unlock for 500") coins -= 500;
      if (line == "play: shop video watched for 100") coins += 100;
    }
    return coins;
  }
  // The whole number that makes up the rest of `line` after `prefix`.
  static std::optional<int64_t> NumberAfter(const std::string& line, const std::string& prefix) {
    if (line.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string rest = line.substr(prefix.size());
    size_t used = 0;
    const int64_t n = std::stoll(rest, &used);
    if (used != rest.size()) return std::nullopt;
    return n;
  }
};

TEST_F(PlayBotTest, TwelveLevelsThroughEveryScreen) {
  ASSERT_EQ(Run("--headless --bot play --levels 12 --seed 11"), 0) << Read("err.txt");
  const std::string out = Read("out.txt");

  // Every screen was worked on the way.
  for (const char* seen : {"play: x3 video watched", "play: declined the x3 offer", "play: x3 video closed early",
                           "play: skin gift watched", "play: skin gift skipped", "play: shop unlock for 500",
                           "play: shop video watched for 100", "play: interstitial closed"}) {
    EXPECT_NE(out.find(seen), std::string::npos) << seen << "\n" << out;
  }
  for (int level = 1; level <= 12; ++level) {
    const std::string line = "\nlevel " + std::to_string(level) + ": won, coins ";
    const size_t at = ("\n" + out).find(line);
    ASSERT_NE(at, std::string::npos) << "level " << level << "\n" << out;
    const std::string tail = ("\n" + out).substr(at + 1, ("\n" + out).find('\n', at + 1) - at - 1);
    EXPECT_NE(tail.find(", stored level " + std::to_string(level)), std::string::npos) << tail;
  }

  std::string error;
  auto store = SqliteStore::Open(storePath, error);
  ASSERT_NE(store, nullptr) << error;
  const auto doc = nlohmann::json::parse(store->GetTextOr("Data", ""), nullptr, false);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["Game"]["Level"]["Value"], 12);
  EXPECT_EQ(doc["Game"]["Coins"]["Value"].get<int64_t>(), CoinsForChoices(out)) << out;

  // Analytics: each won level's completion once, after its start; no failure.
  std::map<std::string, int> starts, completions;
  std::istringstream events(Read("events.jsonl"));
  for (std::string line; std::getline(events, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(e.is_object()) << line;
    if (e.value("sdk", "") != "progression" || !e.contains("status")) continue;
    const std::string level = e["progression"][1];
    const std::string status = e["status"];
    if (status == "start") ++starts[level];
    if (status == "complete") {
      EXPECT_GT(starts[level], 0) << "completion before start: " << level;
      ++completions[level];
    }
    EXPECT_NE(status, "fail") << line;
  }
  for (int level = 1; level <= 12; ++level) {
    const std::string name = "Level_" + std::to_string(level);
    EXPECT_EQ(completions[name], 1) << name;
    EXPECT_GE(starts[name], 1) << name;
  }
  EXPECT_EQ(completions.size(), 12u);
}

TEST_F(PlayBotTest, ALostLevelRestartsTheSameLevelAndReportsItsFailureAfterTheRestart) {
  ASSERT_EQ(Run("--headless --bot reckless --levels 3 --seed 1"), 0) << Read("err.txt");
  const std::string out = Read("out.txt");
  EXPECT_NE(out.find("level 2: lost, coins 400, stored level 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("play: restart"), std::string::npos) << out;

  // Every failure follows the start of the restart that the lose panel made.
  std::vector<std::string> statuses;
  std::istringstream events(Read("events.jsonl"));
  for (std::string line; std::getline(events, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.value("sdk", "") == "progression" && e.contains("status")) {
      statuses.push_back(e["status"].get<std::string>() + " " + e["progression"][1].get<std::string>());
    }
  }
  int failures = 0;
  for (size_t i = 0; i < statuses.size(); ++i) {
    if (statuses[i].rfind("fail ", 0) != 0) continue;
    ++failures;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(statuses[i - 1], "start " + statuses[i].substr(5)) << "the restart's start comes first";
  }
  EXPECT_EQ(failures, 2);
}

// Sixteen levels with a probe address that takes the connection and never answers: the run ends
// long before any check times out, yet the events file holds every ad report, as many of each
// event and outcome as a run whose probe is refused at once.
TEST_F(PlayBotTest, AProbeThatNeverAnswersLosesNoAdReport) {
  TestHttpServer silent(TestHttpServer::Answer::Never);
  ASSERT_TRUE(silent.started());
  const auto adReports = [this](const std::string& name, const std::string& probe) {
    const std::string settings = Write(name + ".json", "{\"echoServer\": \"" + probe + "\"}");
    EXPECT_EQ(Cashlane("--headless --bot play --levels 16 --seed 3 --store '" + Path(name + ".db") + "' --events '" +
                       Path(name + ".jsonl") + "' --settings '" + settings + "'")
                  .code,
              0)
        << Read("err.txt");
    std::map<std::string, int> counts;  // "event ad_type result" -> reports
    std::istringstream events(Read(name + ".jsonl"));
    for (std::string line; std::getline(events, line);) {
      const auto e = nlohmann::json::parse(line, nullptr, false);
      if (!e.is_object() || e.value("event", "").rfind("video_ads_", 0) != 0) continue;
      const auto& p = e["params"];
      ++counts[e["event"].get<std::string>() + " " + p["ad_type"].get<std::string>() + " " + p["result"].get<std::string>()];
      EXPECT_EQ(p["connection"], 0) << line;
    }
    return counts;
  };
  const std::map<std::string, int> unanswered = adReports("silent", silent.url());
  const std::map<std::string, int> refused = adReports("refused", RefusedUrl());
  EXPECT_EQ(unanswered, refused);
  EXPECT_GE(refused.count("video_ads_watch interstitial watched"), 1u);
  EXPECT_GE(refused.count("video_ads_watch rewarded canceled"), 1u);
  EXPECT_GT(silent.requests(), 0);
}

TEST_F(PlayBotTest, AFrameBudgetTooSmallForTheLevelsIsAFailure) {
  EXPECT_EQ(Run("--headless --bot play --levels 3 --frames 120"), 1);
  EXPECT_NE(Read("err.txt").find("only 0 of 3 levels were finished"), std::string::npos) << Read("err.txt");
}

}  // namespace

#endif
