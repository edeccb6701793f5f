// The ad controller through the simulated ad network: start-up, interstitial pacing, the
// rewarded flow, retries, display failures and the analytics reports with their reachability
// outcome (a local HTTP server stands in for the probe address).
#include "services/ads_helper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/input/pointer.h"
#include "platform/net/http_head.h"
#include "platform/ui/canvas.h"
#include "save/save_load_system.h"
#include "save/sls.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/test_http_server.h"

// Sits at global scope rather than in the unnamed namespace below, because a class declared in
// there would be a different type from any AdsHelperTestAccess that a header names.
class AdsHelperTestAccess {
 public:
  static void InitializeBannerAds(AdsHelper& ads) { ads.InitializeBannerAds(); }
};

namespace {

using Json = nlohmann::ordered_json;

// One repeated letter, so that the start-up test can search the log for the whole key and prove
// that no line prints it.
const std::string kKey(86, 'K');
// The trailing space is part of the id. The same constant goes to the controller and to the
// network queries, so both sides must keep the same spelling.
const std::string kInterstitialUnit = "00000000000000a1 ";
const std::string kRewardedUnit = "00000000000000b2 ";

class AdsHelperTest : public AnalyticsFixture {
 protected:
  // The base fixture has already built the engine when these initialisers run, which is why
  // network can be bound to one of its systems here. Derived fixtures pass another answer to make
  // the reachability check fail or hang.
  explicit AdsHelperTest(TestHttpServer::Answer probeAnswer = TestHttpServer::Answer::Ok)
      : probe(probeAnswer), network(engine->System<SimulatedAdNetwork>()) {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    AdSimulation sim;
    // The tests count on these times: the network is up after 1 s and a load takes 0.5 s, so the
    // first ads are ready at about 1.5 s. Changing a value here shifts the waits written out in
    // the tests below.
    sim.initDelay = 1;
    sim.latency = 0.5;
    sim.rewardedSeconds = 6;
    sim.interstitialSeconds = 4;
    sim.closeAfter = 2;
    network.Configure(sim);
    // SLS::Data() is null without a save component, and SetLevel dereferences it, so this
    // component has to exist before a test sets a level.
    Create("SaveLoadSystem").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &store; });
  }

  // The controller as the main scene makes it; Start runs its first frame (Init).
  AdsHelper& Make() {
    return Create("AdsHelper").AddComponentWith<AdsHelper>([this](AdsHelper& a) {
      a.interstitialAdUnitId = kInterstitialUnit;
      a.rewardedAdUnitId = kRewardedUnit;
      a.bannerAdUnitId = "00000000000000c3 ";
      a.sdkKey = kKey;
      a.echoServer = probe.url();
      a.network = &network;
      a.dateTime = &dates;
    });
  }
  // Made, initialised and with both formats loaded.
  AdsHelper& Ready() {
    AdsHelper& ads = Make();
    Step();
    // One frame runs Init, then 1.7 s cover the 1 s start-up and the 0.5 s load with about 0.2 s
    // to spare.
    StepSeconds(1.7);
    // These are EXPECT and not ASSERT because a fatal assertion needs a function returning void,
    // and this one returns the controller.
    EXPECT_TRUE(network.IsReady(AdFormat::Rewarded, kRewardedUnit));
    EXPECT_TRUE(network.IsReady(AdFormat::Interstitial, kInterstitialUnit));
    return ads;
  }

  // Starts from the current simulation and changes a copy, so settings that a test does not
  // mention keep their values. The parameter is a plain function pointer, so the lambda passed in
  // cannot capture anything.
  void Reconfigure(void (*change)(AdSimulation&)) {
    AdSimulation sim = network.simulation();
    change(sim);
    network.Configure(sim);
  }
  void SetLevel(int level) { SLS::Data()->Game.Level.SetValue(level); }

  // The ad reports written so far: {"event": name, "params": {...}} in file order.
  std::vector<Json> Reports() {
    // Drops the time and sdk fields, so expected reports need no clock values. Json is the ordered
    // variant, which compares objects as sequences: the same parameters in another order count as
    // different.
    std::vector<Json> out;
    for (const std::string& line : Written()) {
      Json j = Json::parse(line, nullptr, false);
      // Parsing runs without exceptions. A line that is not JSON, or that has no event name, is
      // skipped instead of ending the test.
      if (j.is_discarded() || !j.contains("event")) continue;
      const std::string name = j["event"];
      if (name.rfind("video_ads_", 0) == 0) out.push_back(Json{{"event", name}, {"params", j["params"]}});
    }
    return out;
  }
  // Steps frames, each with a short real pause for the local probe, until `count` reports are
  // written (about 10 s of real time at most).
  std::vector<Json> WaitForReports(size_t count) {
    std::vector<Json> reports = Reports();
    // Gives up after 2000 rounds and returns what there is, so a missing report shows up as a
    // failed comparison and not as a hang. Each round also advances the game by a frame, up to
    // about 33 s in all, so timers of the game keep running during the wait.
    for (int i = 0; i < 2000 && reports.size() < count; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      reports = Reports();
    }
    return reports;
  }
  static Json Report(const char* event, Json params) { return Json{{"event", event}, {"params", std::move(params)}}; }

  void Press(Vec2 at) {
    // Press and release both come before the step, so a single frame handles the whole click.
    Pointer::Press(at);
    Pointer::Release();
    Step();
  }
  // The viewer of the open ad: closes it at once when its close control shows, or watches to
  // the end first.
  void CloseAd(bool watchToTheEnd) {
    // The overlay is not there yet when the show call returns; it takes a frame to appear. The
    // assertions below leave just this helper, and the calling test goes on after a failure.
    Step();
    AdOverlay* overlay = AdOverlay::Find();
    ASSERT_NE(overlay, nullptr);
    // The limit of 6000 frames is 100 s of game time, far beyond the 6 s of the longest simulated
    // ad, so it ends the loop only when the awaited state never comes.
    for (int i = 0; i < 6000 && !(watchToTheEnd ? overlay->Finished() : overlay->CloseControlShown()); ++i) Step();
    ASSERT_TRUE(overlay->CloseControlShown());
    Press(overlay->CloseControlPosition());
    ASSERT_EQ(AdOverlay::Find(), nullptr);
  }

  // Compares whole lines, not parts of them. Counting kShowLine therefore leaves out the lines
  // that continue with a result, although they begin with the same text.
  size_t LogCount(const std::string& text) {
    size_t n = 0;
    for (const LogLine& line : Log::Lines()) n += line.text == text;
    return n;
  }

  TestHttpServer probe;
  // Belongs to the engine, so it must not be used after a test has called engine.reset(). The
  // tests that do so read just the events file afterwards.
  SimulatedAdNetwork& network;
  EngineDateTime dates;
};

// Logged on each ShowInterstitial call in these tests, while the line with a result follows only
// once the interval has passed. Counting the two separately tells a call stopped by the interval
// from one that got past it.
const std::string kShowLine = "[ad network] AdsHelper.ShowInterstitial";
const std::string kShowTrue = kShowLine + ", result = True";
const std::string kShowFalse = kShowLine + ", result = False";

TEST_F(AdsHelperTest, InitialisesOnceAndLoadsBothFormatsWhenTheNetworkReportsBack) {
  AdsHelper& ads = Make();
  EXPECT_EQ(AdsHelper::Instance(), &ads);
  int inited = 0;
  ads.OnInited.Add([&inited] { ++inited; });
  Step();
  // Start has already run Init in the step above. This second call must change nothing, which the
  // single log line below confirms.
  ads.Init();
  EXPECT_EQ(LogCount("[ad network] AdsHelper.Init"), 1u);
  EXPECT_FALSE(ads.Inited());
  EXPECT_EQ(ads.InitState(), ConsentDialogState::Undetermined);
  EXPECT_EQ(network.loadRequests(AdFormat::Interstitial), 0) << "no loads before the network is up";
  EXPECT_TRUE(network.hasKey());

  // Passes the 1 s start-up but stops short of 1.5 s, so the loads have been requested and not yet
  // finished.
  StepSeconds(1.1);
  EXPECT_TRUE(ads.Inited());
  EXPECT_EQ(ads.InitState(), ConsentDialogState::DoesNotApply);
  EXPECT_EQ(inited, 1);
  EXPECT_EQ(network.loadRequests(AdFormat::Interstitial), 1);
  EXPECT_EQ(network.loadRequests(AdFormat::Rewarded), 1);
  EXPECT_FALSE(network.bannerShown());
  for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
}

TEST_F(AdsHelperTest, TheFirstInterstitialAfterLaunchPassesTheTimeTestAndIsReportedFromStartToEnd) {
  Ready();
  SetLevel(6);
  AdsHelper::Instance()->ShowInterstitial();
  EXPECT_EQ(LogCount(kShowTrue), 1u);
  // Closed as soon as the control shows, yet the end report expected below says "watched". An
  // early close counts as "canceled" for rewarded videos, not for interstitials.
  CloseAd(false);
  Step();
  EXPECT_EQ(network.loadRequests(AdFormat::Interstitial), 2) << "the next one loads when this one is hidden";
  const Json afterLevel = {{"ad_type", "interstitial"}, {"placement", "after_level"}};
  // Appends result and connection after the two shared keys, because the comparison depends on key
  // order. The connection is 1 since the probe answers the check.
  auto params = [&afterLevel](const char* result) {
    Json p = afterLevel;
    p["result"] = result;
    p["connection"] = 1;
    return p;
  };
  EXPECT_EQ(WaitForReports(3), (std::vector<Json>{Report("video_ads_available", params("success")),
                                                  Report("video_ads_started", params("start")),
                                                  Report("video_ads_watch", params("watched"))}));
}

// Level 5 is the last one without interstitials, and level 6 is the first with them. A call that
// passes the time test restarts the interval even when the level then keeps the ad from showing.
TEST_F(AdsHelperTest, AtLevelFiveNothingShowsButTheIntervalRestarts) {
  AdsHelper& ads = Ready();
  SetLevel(5);
  ads.ShowInterstitial();
  Step();
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  EXPECT_EQ(LogCount(kShowTrue), 1u) << "ready, but the level is too low";
  EXPECT_EQ(engine->System<HttpSystem>().runningCount(), 0u) << "nothing shown, so nothing to report";

  StepSeconds(10);
  ads.ShowInterstitial();
  EXPECT_EQ(LogCount(kShowLine), 2u);
  EXPECT_EQ(LogCount(kShowTrue), 1u) << "no closing line inside the interval";

  // This makes 30.5 s since the first call but just 20.5 s since the second. The next call passes,
  // so a call refused by the interval does not restart it.
  StepSeconds(20.5);
  SetLevel(6);
  ads.ShowInterstitial();
  EXPECT_EQ(LogCount(kShowTrue), 2u);
  Step();
  EXPECT_NE(AdOverlay::Find(), nullptr);
}

TEST_F(AdsHelperTest, NoInterstitialWithinTheIntervalAfterAGrantedReward) {
  AdsHelper& ads = Ready();
  SetLevel(6);
  ASSERT_TRUE(ads.IsRewardedReady("GetGiftButton"));
  ads.ShowRewarded([](bool) {});
  CloseAd(true);
  Step();  // the reward arrives
  // With the step below, the call comes about 29 s after the reward and is refused; a further 1.1
  // s takes it past 30 s. No interstitial has been requested before, and a first one would pass at
  // once, so the refusal can come only from the reward.
  StepSeconds(29);
  ads.ShowInterstitial();
  Step();
  EXPECT_EQ(LogCount(kShowTrue) + LogCount(kShowFalse), 0u);
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  StepSeconds(1.1);
  ads.ShowInterstitial();
  EXPECT_EQ(LogCount(kShowTrue), 1u);
  Step();
  EXPECT_NE(AdOverlay::Find(), nullptr);
}

// One way of watching a video and what must follow. The callbacks field lists the expected
// arguments in order; an empty list means that the callback is not called at all, not even with
// false.
struct RewardedCase {
  const char* name;
  bool watchToTheEnd;
  const char* status;
  std::vector<bool> callbacks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class AdsHelperRewardedTest : public AdsHelperTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdsHelperRewardedTest, ReportsTheOutcomeAndPaysOnlyAWatchedVideo) {
  AdsHelper& ads = Ready();
  std::vector<bool> calls;
  // More than a query: it sends the "available" report, and the name given here is the placement
  // in the later reports of this video, since ShowRewarded takes no placement.
  ASSERT_TRUE(ads.IsRewardedReady("GetGiftButton"));
  ads.ShowRewarded([&calls](bool granted) { calls.push_back(granted); });
  EXPECT_TRUE(calls.empty()) << "never inside the call";
  EXPECT_TRUE(ads.RewardedIsActive);
  CloseAd(GetParam().watchToTheEnd);
  Step();
  EXPECT_EQ(calls, GetParam().callbacks);
  EXPECT_EQ(ads.RewardedIsActive, !GetParam().watchToTheEnd) << "an unpaid video stays active";

  auto params = [](const char* result) {
    return Json{{"ad_type", "rewarded"}, {"placement", "GetGiftButton"}, {"result", result}, {"connection", 1}};
  };
  EXPECT_EQ(WaitForReports(3), (std::vector<Json>{Report("video_ads_available", params("success")),
                                                  Report("video_ads_started", params("start")),
                                                  Report("video_ads_watch", params(GetParam().status))}));
  // Holds for both cases: after a watched video the status is back at "canceled", so the next
  // video starts as unpaid.
  EXPECT_EQ(ads.rewardedStatus, "canceled");
  EXPECT_EQ(network.loadRequests(AdFormat::Rewarded), 2) << "the next video loads when this one is hidden";
  StepSeconds(10);
  EXPECT_EQ(calls, GetParam().callbacks) << "called once at most";
}

INSTANTIATE_TEST_SUITE_P(Viewers, AdsHelperRewardedTest,
                         ::testing::Values(RewardedCase{"ClosedEarly", false, "canceled", {}},
                                           RewardedCase{"Watched", true, "watched", {true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reward button asks and shows in one frame; the offer's check answers late, the start's at
// once: the reports still come in the order their checks started.
TEST_F(AdsHelperTest, ReportsOfOneFrameComeInTheOrderTheirChecksStarted) {
  AdsHelper& ads = Ready();
  TestHttpServer lateProbe(TestHttpServer::Answer::OkLate);
  // The address is swapped between the two calls, so the offer's check goes to the late server and
  // the start's check to the quick one. This works because each check uses the address set when it
  // starts.
  ads.echoServer = lateProbe.url();
  ASSERT_TRUE(ads.IsRewardedReady("GetGiftButton"));
  ads.echoServer = probe.url();
  ads.ShowRewarded([](bool) {});
  CloseAd(false);
  std::vector<std::string> events;
  for (const Json& report : WaitForReports(3)) events.push_back(report["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch"}));
  // Proves that the offer's check, and no other, went to the late server. Without it the order
  // above could hold simply because nothing was late.
  EXPECT_EQ(lateProbe.requests(), 1);
}

TEST_F(AdsHelperTest, WithNothingLoadedIsRewardedReadyIsFalseAndStillReported) {
  AdsHelper& ads = Make();
  Step();  // initialising: nothing is loaded yet
  EXPECT_FALSE(ads.IsRewardedReady("GetSkinButton"));
  EXPECT_EQ(WaitForReports(1), (std::vector<Json>{Report(
                                   "video_ads_available", {{"ad_type", "rewarded"},
                                                           {"placement", "GetSkinButton"},
                                                           {"result", "not_available"},
                                                           {"connection", 1}})}));
}

TEST_F(AdsHelperTest, ShowRewardedWithoutACallbackOrWithoutAVideoShowsNothing) {
  AdsHelper& ads = Make();
  Step();
  ads.ShowRewarded(nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "AdsHelper.ShowRewarded, callback == null"));
  bool called = false;
  ads.ShowRewarded([&called](bool) { called = true; });  // nothing loaded yet
  EXPECT_FALSE(ads.RewardedIsActive);
  // The videos finish loading at about 1.5 s, within this wait. The refused request must not be
  // kept and shown once one is ready.
  StepSeconds(3);
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  EXPECT_FALSE(called);
  // The probe answers in real time, so a report sent by mistake would need a moment to arrive.
  // Checking for an empty list at once could pass too early.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Step(5);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(AdsHelperTest, FailedLoadsRetryAfterTwoFourAndEightSecondsAndASuccessStartsOver) {
  Reconfigure([](AdSimulation& s) { s.loadFailure = 1; });
  AdsHelper& ads = Make();
  std::vector<double> failures, loads;
  network.interstitial.OnLoadFailed.Add(
      [&failures](const std::string&, const AdError&) { failures.push_back(Time::SinceStart()); });
  int seen = 0;
  auto stepWatchingLoads = [&](double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      Step();
      // Loads are noticed by comparing the request counter after each frame, so their times are
      // exact to one frame. The delay checks below allow two frames for this.
      const int now = network.loadRequests(AdFormat::Interstitial);
      if (now != seen) {
        seen = now;
        loads.push_back(Time::SinceStart());
      }
    }
  };
  stepWatchingLoads(12);  // loads at about 1, 3.5 and 8 s; each fails half a second later
  ASSERT_EQ(failures.size(), 3u);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(ads.interstitialRetryAttempt, 3);
  Reconfigure([](AdSimulation& s) { s.loadFailure = 0; });
  // The third load fails at about 8.5 s, so the fourth starts at about 16.5 s and is done at about
  // 17 s, inside the 17.5 s stepped in total.
  stepWatchingLoads(5.5);  // the fourth load, 8 s after the third failure, succeeds
  ASSERT_EQ(loads.size(), 4u);
  for (size_t n = 0; n < 3; ++n) {
    // The first load is not a retry, so failure n is paired with load n + 1. The expected delays
    // are 2, 4 and 8 s for n = 0, 1 and 2.
    const double delay = loads[n + 1] - failures[n];
    const double expected = std::ldexp(1.0, static_cast<int>(n) + 1);
    EXPECT_GE(delay, expected - 1e-9) << "retry " << n + 1;
    EXPECT_LE(delay, expected + 2 * kFrame) << "retry " << n + 1;
  }
  EXPECT_EQ(ads.interstitialRetryAttempt, 0);
  ASSERT_TRUE(network.IsReady(AdFormat::Interstitial, kInterstitialUnit));

  // A display failure reloads at once without counting; that load fails and waits 2 s again.
  Reconfigure([](AdSimulation& s) {
    s.loadFailure = 1;
    s.displayFailure = 1;
  });
  SetLevel(6);
  ads.ShowInterstitial();
  const size_t before = loads.size();
  stepWatchingLoads(0.1);
  EXPECT_EQ(loads.size(), before + 1) << "reloaded at once";
  EXPECT_EQ(ads.interstitialRetryAttempt, 0);
  // The reload fails after 0.5 s and its retry comes 2 s later, about 2.5 s after the show call.
  // With the 0.1 s above, 2.8 s have been stepped by then. The retry would fail at about 3 s, so
  // exactly one more failure is counted.
  stepWatchingLoads(0.6 + 2.1);
  ASSERT_EQ(loads.size(), before + 2);
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_LE(loads.back() - failures.back(), 2 + 2 * kFrame);
  EXPECT_GE(loads.back() - failures.back(), 2 - 1e-9);
  EXPECT_EQ(ads.interstitialRetryAttempt, 1);
}

TEST(AdsHelperRetryDelayTest, DoublesUpToTheCapAndStaysThere) {
  // The delay is two to the power of the attempt, and from attempt 30 on it stays at 1073741824 s.
  // The large attempts check that the result neither overflows nor falls back.
  const std::pair<int, double> cases[] = {{1, 2},          {2, 4},          {3, 8},
                                          {10, 1024},      {30, 1073741824}, {31, 1073741824},
                                          {1000, 1073741824}, {INT_MAX, 1073741824}};
  for (const auto& [attempt, seconds] : cases) {
    EXPECT_DOUBLE_EQ(AdsHelper::RetryDelaySeconds(attempt), seconds) << "attempt " << attempt;
  }
}

TEST_F(AdsHelperTest, AVideoThatFailsToDisplayIsReportedWithoutPlacementAndReloaded) {
  AdsHelper& ads = Ready();
  Reconfigure([](AdSimulation& s) { s.displayFailure = 1; });
  bool called = false;
  ASSERT_TRUE(ads.IsRewardedReady("GetGiftButton"));
  ads.ShowRewarded([&called](bool) { called = true; });
  Step(2);
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  EXPECT_EQ(network.loadRequests(AdFormat::Rewarded), 2);
  EXPECT_EQ(ads.rewardedRetryAttempt, 0);
  const std::vector<Json> reports = WaitForReports(3);
  ASSERT_EQ(reports.size(), 3u);
  // The third and last report awaited carries the failure. It has no placement key at all,
  // although the offer named GetGiftButton. A failed interstitial yields just two reports, with
  // the failure second.
  EXPECT_EQ(reports[2],
            Report("video_ads_started", {{"ad_type", "rewarded"}, {"result", "failed"}, {"connection", 1}}));
  EXPECT_FALSE(called);
}

TEST_F(AdsHelperTest, AnInterstitialThatFailsToDisplayIsReportedWithoutPlacementAndReloaded) {
  AdsHelper& ads = Ready();
  SetLevel(6);
  Reconfigure([](AdSimulation& s) { s.displayFailure = 1; });
  ads.ShowInterstitial();
  Step(2);
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  EXPECT_EQ(network.loadRequests(AdFormat::Interstitial), 2) << "loaded again at once";
  EXPECT_EQ(ads.interstitialRetryAttempt, 0);
  EXPECT_EQ(WaitForReports(2),
            (std::vector<Json>{Report("video_ads_available", {{"ad_type", "interstitial"},
                                                              {"placement", "after_level"},
                                                              {"result", "success"},
                                                              {"connection", 1}}),
                               Report("video_ads_started",
                                      {{"ad_type", "interstitial"}, {"result", "failed"}, {"connection", 1}})}));
}

class AdsHelperUnreachableTest : public AdsHelperTest {
 protected:
  // A "not found" answer counts as a failed check, so these reports carry connection 0.
  AdsHelperUnreachableTest() : AdsHelperTest(TestHttpServer::Answer::NotFound) {}
};

TEST_F(AdsHelperUnreachableTest, AFailedCheckSendsTheReportWithConnectionZeroAndThePlacementOfItsOwnOffer) {
  AdsHelper& ads = Ready();
  // Both offers are made before a frame runs, so the second placement is set while the first check
  // is still open. Each report must keep the placement of its own call and not read the latest one
  // when the check ends.
  EXPECT_TRUE(ads.IsRewardedReady("GetGiftButton"));
  EXPECT_TRUE(ads.IsRewardedReady("GetSkinButton"));
  const auto params = [](const char* placement) {
    return Json{{"ad_type", "rewarded"}, {"placement", placement}, {"result", "success"}, {"connection", 0}};
  };
  EXPECT_EQ(WaitForReports(2), (std::vector<Json>{Report("video_ads_available", params("GetGiftButton")),
                                                  Report("video_ads_available", params("GetSkinButton"))}));
}

// A probe address that takes the connection and never answers: every check waits for its timeout.
class AdsHelperSilentProbeTest : public AdsHelperTest {
 protected:
  AdsHelperSilentProbeTest() : AdsHelperTest(TestHttpServer::Answer::Never) {}
  static Json Params(const char* result, int connection = 0) {
    return Json{{"ad_type", "rewarded"}, {"placement", "GetGiftButton"}, {"result", result}, {"connection", connection}};
  }
};

TEST_F(AdsHelperSilentProbeTest, ReportsStillWaitingWhenTheGameQuitsAreWrittenWithoutAConnection) {
  AdsHelper& ads = Ready();
  ASSERT_TRUE(ads.IsRewardedReady("GetGiftButton"));
  ads.ShowRewarded([](bool) {});
  Step(5);
  EXPECT_TRUE(Reports().empty()) << "the checks are still waiting";
  // Ending the engine is what writes the waiting reports. The events file belongs to the fixture
  // and outlives the engine, so it can still be read.
  engine.reset();  // the game quits
  EXPECT_EQ(Reports(), (std::vector<Json>{Report("video_ads_available", Params("success")),
                                          Report("video_ads_started", Params("start"))}));
}

// However long its check waits, each end report tells how its own video ended; a reward that a
// network sends after the video was hidden still counts for that video.
TEST_F(AdsHelperSilentProbeTest, EachEndReportTellsHowItsOwnVideoEnded) {
  AdsHelper& ads = Ready();
  const auto play = [&](bool watchToTheEnd) {
    ASSERT_TRUE(ads.IsRewardedReady("GetGiftButton"));
    ads.ShowRewarded([](bool) {});
    CloseAd(watchToTheEnd);
    Step(2);  // the hidden event
    // A load takes 0.5 s, so the next video is ready when play is called again.
    StepSeconds(1);  // the next video loads
  };
  play(true);
  play(false);
  // Raised by hand after the second video, closed early, is already hidden. Its end report is
  // still waiting for the check, so the result turns from "canceled" to "watched". The third video
  // must not inherit this reward.
  network.rewarded.OnRewardReceived.Raise(kRewardedUnit, AdReward{"coins", 1});  // late, after hidden
  Step();
  play(false);
  engine.reset();
  std::vector<std::string> ends;
  for (const Json& report : Reports()) {
    if (report["event"] == "video_ads_watch") ends.push_back(report["params"]["result"]);
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"watched", "watched", "canceled"}));
}

TEST_F(AdsHelperTest, TheBannerShowsOnlyOnceItHasBeenCreated) {
  AdsHelper& ads = Ready();
  // Ready has already run Init, so this also shows that start-up does not create the banner; that
  // takes the separate call below.
  ads.ShowBanner();
  EXPECT_FALSE(network.bannerShown());
  AdsHelperTestAccess::InitializeBannerAds(ads);
  ads.ShowBanner();
  EXPECT_TRUE(network.bannerShown());
  ads.HideBanner();
  EXPECT_FALSE(network.bannerShown());
}

TEST_F(AdsHelperTest, TheFirstControllerStaysTheInstanceAcrossSceneLoadsAndAloneTalksToTheNetwork) {
  AdsHelper& first = Make();
  AdsHelper& second = Make();
  EXPECT_EQ(AdsHelper::Instance(), &first);
  // Runs the first frame of both controllers and passes the 1 s start-up, so the second has had
  // its chance to initialise and must have left it alone.
  StepSeconds(1.2);
  EXPECT_TRUE(first.Inited());
  EXPECT_FALSE(second.Inited());
  EXPECT_EQ(network.loadRequests(AdFormat::Rewarded), 1);
  EXPECT_EQ(LogCount("[ad network] AdsHelper.Init"), 1u);
  const int empty = engine->RegisterScene("Empty", nullptr);
  engine->LoadScene(empty);
  Step();
  EXPECT_EQ(AdsHelper::Instance(), &first);
  // The scene load would have removed a controller living in an ordinary scene. The first survives
  // because its object is in the engine's persistent scene.
  EXPECT_EQ(&first.object().scene(), &engine->persistentScene());
}

}  // namespace
