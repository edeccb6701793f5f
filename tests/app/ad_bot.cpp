// The ad bots and the settings options, run as a player would run the program: the events file
// of a headless run in which the bot watches one rewarded video, and refused settings.
#ifdef CASHLANE_PROGRAM

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_test.h"
#include "tests/support/test_http_server.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using program_test::Outcome;

// Starts the real program headless with a store and an events file of the test's own, then judges
// it from outside by exit code, output, log and events. The bot tests play one rewarded video to
// the end or close it early, and the refusal tests feed in broken settings or options. Settings
// files written by the tests point the reachability probe at a local server or at a loopback port.
// AdReports reduces the events file to the ad events, so that whole lists can be compared.
class AdProgramTest : public program_test::ProgramTest {
 protected:
  // Runs the program on the test's store and events file.
  Outcome Run(const std::string& args) {
    // The single quotes keep a path with spaces together as one argument.
    return Cashlane("--store '" + storePath + "' --events '" + eventsPath + "' " + args);
  }
  // The ad reports of the events file, as {"event", "params"}.
  std::vector<Json> AdReports() {
    std::vector<Json> out;
    std::istringstream lines(Slurp(eventsPath));
    for (std::string line; std::getline(lines, line);) {
      // With exceptions turned off, a line that is not JSON comes back as discarded and is skipped
      // below instead of ending the test.
      Json j = Json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.contains("event")) continue;
      const std::string name = j["event"];
      // rfind from position 0 matches only at the start, which makes it a prefix test. Only the
      // name and the parameters are copied, so other fields of a line cannot upset the comparison.
      if (name.rfind("video_ads_", 0) == 0) out.push_back(Json{{"event", name}, {"params", j["params"]}});
    }
    return out;
  }
};

TEST_F(AdProgramTest, TheEventsFileOfARunWithOneWatchedVideoHoldsItsThreeReportsInOrder) {
  // The probe answers with success, which is why each expected report carries connection 1.
  TestHttpServer probe(TestHttpServer::Answer::Ok);
  const std::string settings = Write("settings.json", "{\"echoServer\": \"" + probe.url() + "\"}");
  const Outcome run = Run("--headless --bot ad-watch --frames 30000 --ads rewardedSeconds=5,closeAfter=2 --settings '" +
                          settings + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("bot ad-watch: reward callback (true)"), std::string::npos) << run.out;
  auto report = [](const char* event, const char* result) {
    // ordered_json keeps the order of keys and compares it too, so these stand in the order in
    // which SendReport adds them.
    return Json{{"event", event},
                {"params",
                 {{"ad_type", "rewarded"}, {"placement", "GetGiftButton"}, {"result", result}, {"connection", 1}}}};
  };
  // The whole list is compared, so an extra ad report, such as one for an interstitial, would fail
  // the test as well.
  EXPECT_EQ(AdReports(), (std::vector<Json>{report("video_ads_available", "success"),
                                            report("video_ads_started", "start"),
                                            report("video_ads_watch", "watched")}));
  // One probe per report makes three; the bound is a minimum because further checks would do no
  // harm.
  EXPECT_GE(probe.requests(), 3);
}

TEST_F(AdProgramTest, ABotThatClosesEarlyGetsNoReward) {
  // Nothing is expected to answer at this address; the test looks only at the bot's output, not at
  // the connection value.
  const std::string settings = Write("settings.json", R"({"echoServer": "http://127.0.0.1:9/"})");
  const Outcome run =
      Run("--headless --bot ad-close --frames 3000 --ads rewardedSeconds=5,closeAfter=2 --settings '" + settings + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  // The close control appears after 2 s of a 5 s video, so closing at 2.0 s comes before the
  // reward is due.
  EXPECT_NE(run.out.find("closing the ad after 2.0 s (early)"), std::string::npos) << run.out;
  // The text is searched for without its argument, because the callback must not run at all, not
  // even with false.
  EXPECT_EQ(run.out.find("reward callback"), std::string::npos) << run.out;
}

// One refused start. The members point to string literals, which live as long as the program, so
// cases can be copied freely.
struct RefusedCase {
  const char* name;
  const char* file;       // written under the test's folder ("" none)
  const char* text;
  const char* args;       // {file} is replaced by the file's path
  const char* mentions;   // in the one error line
};

// GoogleTest finds this function by its name and argument type and prints the case's name instead
// of its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class AdProgramRefusedTest : public AdProgramTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AdProgramRefusedTest, ExitsWithCodeTwoAndOneLine) {
  std::string args = GetParam().args;
  // An empty file name means that nothing is written, as for a bad option or a missing file.
  if (*GetParam().file) {
    const std::string path = Write(GetParam().file, GetParam().text);
    const size_t at = args.find("{file}");
    // BrokenUserFile has a file but no placeholder: the program has to find that one by itself in
    // its configuration folder. The 6 is the length of "{file}".
    if (at != std::string::npos) args.replace(at, 6, "'" + path + "'");
  }
  const Outcome run = Run("--headless --frames 1 " + args);
  EXPECT_EQ(run.code, 2);
  // Counting line ends holds the program to a single message, with no usage text or second error
  // after it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
  if (*GetParam().file) {
    EXPECT_NE(run.err.find(GetParam().file), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(dir / "store.db")) << "nothing is touched";
}

// The last argument turns each case's name into the test's name, so names must be unique and
// limited to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdProgramRefusedTest,
    ::testing::Values(
        RefusedCase{"WrongField", "bad.json", R"({"interstitialInterval": "soon"})", "--settings {file}",
                    "\"interstitialInterval\""},
        RefusedCase{"NotJson", "bad.json", "{", "--settings {file}", "not valid JSON"},
        RefusedCase{"MissingFile", "", "", "--settings /no/such/settings.json", "/no/such/settings.json"},
        RefusedCase{"BrokenUserFile", "config/cashlane/settings.json", R"({"adNetwork": {"fill": 3}})", "",
                    "\"adNetwork.fill\""},
        RefusedCase{"BadAdsOption", "", "", "--ads fill=lots", "--ads"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdProgramTest, TheKeyIsNeverWrittenToTheLogOrTheTerminal) {
  // The key starts with a recognisable text, and only that start is searched for below, so a
  // shortened key would be caught too.
  const std::string key = "Secret-Key_" + std::string(75, 'q');
  const std::string settings =
      Write("settings.json", "{\"sdkKey\": \"" + key + "\", \"echoServer\": \"http://127.0.0.1:9/\"}");
  const Outcome run =
      Run("--headless --bot ad-watch --frames 400 --log '" + Path("log.txt") + "' --settings '" + settings + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  for (const std::string& text : {run.out, run.err, Slurp(Path("log.txt")), Slurp(Path("events.jsonl"))}) {
    EXPECT_EQ(text.find("Secret-Key_"), std::string::npos);
  }
  // Shows that the log was really written and reached the controller's start-up; an empty log
  // would pass the search above without proving anything.
  EXPECT_NE(Slurp(Path("log.txt")).find("AdsHelper.Init"), std::string::npos);
}

}  // namespace

#endif  // CASHLANE_PROGRAM
