// The simulated ad network: timing of its events, fill and failures, the overlay that holds the
// game and takes all input, and the reward only for a video watched to the end.
#include "platform/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives the simulated ad network through the engine's frame loop and compares the exact order of
// the events it sends. The fixture sets short, known delays and turns the callbacks into lines of
// text in one shared list. A test then initialises, loads and shows, steps frames and reads that
// list; events arrive in later frames, not inside the call, so stepping has to come before looking
// for them. While an ad is up, the tests find its overlay through AdOverlay::Find and press at the
// positions it reports.
const std::string kUnit = "0123456789abcdef ";

class SimulatedAdNetworkTest : public EngineFixture {
 protected:
  SimulatedAdNetworkTest() : network(engine->System<SimulatedAdNetwork>()) {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    AdSimulation sim;
    // The step lengths in the tests are chosen around these values: 1.1 s passes the
    // initialisation delay and 0.6 s passes the latency. Changing a value here means changing
    // those steps too.
    sim.initDelay = 1;
    sim.latency = 0.5;
    sim.rewardedSeconds = 6;
    sim.interstitialSeconds = 4;
    sim.closeAfter = 2;
    network.Configure(sim);
    network.OnInitialized.Add([this](const AdNetworkConfiguration&) { events.push_back("initialized"); });
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      // The callbacks below run long after this loop has ended, so they capture the name by value.
      const std::string name = AdFormatName(format);
      AdFormatEvents& e = network.EventsOf(format);
      e.OnLoaded.Add([this, name](const std::string&) { events.push_back(name + " loaded"); });
      e.OnLoadFailed.Add([this, name](const std::string&, const AdError& error) {
        events.push_back(name + " load failed " + std::to_string(error.code));
      });
      e.OnDisplayFailed.Add(
          [this, name](const std::string&, const AdError&) { events.push_back(name + " display failed"); });
      e.OnDisplayed.Add([this, name](const std::string&) { events.push_back(name + " displayed"); });
      e.OnClicked.Add([this, name](const std::string&) { events.push_back(name + " clicked"); });
      e.OnHidden.Add([this, name](const std::string&) { events.push_back(name + " hidden"); });
      e.OnRewardReceived.Add([this, name](const std::string&, const AdReward&) { events.push_back(name + " reward"); });
    }
  }

  // Changes a copy of the current settings and hands it back, so values that the caller leaves
  // alone keep what the fixture or an earlier change gave them. The plain function pointer takes
  // only lambdas without captures.
  void Reconfigure(void (*change)(AdSimulation&)) {
    AdSimulation sim = network.simulation();
    change(sim);
    network.Configure(sim);
  }

  // Leaves one ad ready to show and the event list empty, so a test's expected events start with
  // those of its own Show.
  void InitializeAndLoad(AdFormat format) {
    network.Initialize();
    StepSeconds(1.1);
    network.Load(format, kUnit);
    StepSeconds(0.6);
    ASSERT_TRUE(network.IsReady(format, kUnit));
    events.clear();
  }

  // Press and release both happen before the one step, so a single frame handles the whole tap.
  void Press(Vec2 at) {
    Pointer::Press(at);
    Pointer::Release();
    Step();
  }

  SimulatedAdNetwork& network;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SimulatedAdNetworkTest, EventsComeFromTheFrameLoopAfterTheirDelays) {
  network.Initialize();
  EXPECT_TRUE(events.empty()) << "nothing inside the call";
  StepSeconds(0.9);
  EXPECT_TRUE(events.empty());
  // 0.9 s is short of the 1 s delay, and 0.2 s more makes 1.1 s, which is past it.
  StepSeconds(0.2);
  EXPECT_EQ(events, Events{"initialized"});

  network.Load(AdFormat::Rewarded, kUnit);
  EXPECT_FALSE(network.IsReady(AdFormat::Rewarded, kUnit));
  StepSeconds(0.4);
  EXPECT_EQ(events.size(), 1u);
  StepSeconds(0.2);
  EXPECT_EQ(events, (Events{"initialized", "rewarded loaded"}));
  EXPECT_TRUE(network.IsReady(AdFormat::Rewarded, kUnit));
  // Readiness belongs to one pair of format and unit: neither another unit nor the other format
  // becomes ready through this load.
  EXPECT_FALSE(network.IsReady(AdFormat::Rewarded, "another unit"));
  EXPECT_FALSE(network.IsReady(AdFormat::Interstitial, kUnit));
}

TEST_F(SimulatedAdNetworkTest, LoadsFailBeforeInitialisationForWantOfFillAndOnNetworkErrors) {
  network.Load(AdFormat::Interstitial, kUnit);
  StepSeconds(0.6);
  network.Initialize();
  StepSeconds(1.1);
  Reconfigure([](AdSimulation& s) { s.fill = 0; });
  network.Load(AdFormat::Interstitial, kUnit);
  StepSeconds(0.6);
  // Fill is still 0 from the change above, so getting -1009 and not 204 shows that a network error
  // wins over a missing fill.
  Reconfigure([](AdSimulation& s) { s.loadFailure = 1; });
  network.Load(AdFormat::Interstitial, kUnit);
  StepSeconds(0.6);
  EXPECT_EQ(events, (Events{"interstitial load failed -1", "initialized", "interstitial load failed 204",
                            "interstitial load failed -1009"}));
  EXPECT_FALSE(network.IsReady(AdFormat::Interstitial, kUnit));
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedGivesTheSameFills) {
  // Configuring with seed 7 at the start of each run has to start the random sequence over,
  // otherwise the second run would go on with later draws and give other fills.
  auto run = [this] {
    Reconfigure([](AdSimulation& s) {
      s.fill = 0.5;
      s.latency = 0;
      s.seed = 7;
    });
    events.clear();
    for (int i = 0; i < 12; ++i) {
      network.Load(AdFormat::Rewarded, kUnit);
      Step(2);
      if (network.IsReady(AdFormat::Rewarded, kUnit)) {
        network.Show(AdFormat::Rewarded, kUnit);  // uses it up; no viewer needed here
        Step();
        // The close handler is called directly instead of through a press, so a turn needs only a
        // few frames and does not wait out the 2 s before the close control appears.
        network.overlay()->OnCloseClicked();
        Step(2);
      }
    }
    return events;
  };
  network.Initialize();
  StepSeconds(1.1);
  const Events first = run();
  const Events second = run();
  EXPECT_EQ(first, second);
  int loaded = 0, failed = 0;
  for (const auto& e : first) {
    loaded += e == "rewarded loaded";
    failed += e == "rewarded load failed 204";
  }
  // At a fill of 0.5 both outcomes must turn up among the twelve loads; two runs that only ever
  // filled, or only ever failed, would match without testing the seed.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

TEST_F(SimulatedAdNetworkTest, AShownAdHoldsTheGameAndTakesEveryPress) {
  InitializeAndLoad(AdFormat::Interstitial);
  // A button of the game under the overlay, covering the whole screen.
  SceneObject& canvas = Create("GameCanvas");
  canvas.AddComponent<Canvas>();
  SceneObject& buttonObject = Create("GameButton", true, &canvas.transform());
  buttonObject.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  buttonObject.AddComponent<Image>();
  int gameClicks = 0;
  buttonObject.AddComponent<Button>().onClick.Add([&gameClicks] { ++gameClicks; });

  network.Show(AdFormat::Interstitial, kUnit);
  EXPECT_EQ(AdOverlay::Find(), nullptr) << "the ad comes up at the end of the frame";
  Step();
  AdOverlay* overlay = AdOverlay::Find();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(events, Events{"interstitial displayed"}) << "displayed goes out before the game is held";
  EXPECT_TRUE(engine->gameHeld());
  EXPECT_FALSE(network.IsReady(AdFormat::Interstitial, kUnit)) << "a shown ad is used up";

  // Taken once the ad is up; the game clock must still read exactly this after more than two
  // seconds of watching.
  const double gameTime = Time::SinceStart();
  Press(overlay->ContentPosition());
  Press({20, 20});
  StepSeconds(1);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_FALSE(overlay->CloseControlShown());
  // The two presses took a frame each, so about 1.03 s of the 4 s have passed. The 2.97 s left are
  // shown rounded up as 3, and the 2 s needed for the close control are not reached yet.
  EXPECT_EQ(overlay->CountdownText(), "Ends in 3 s");
  StepSeconds(1.1);
  ASSERT_TRUE(overlay->CloseControlShown());
  EXPECT_DOUBLE_EQ(Time::SinceStart(), gameTime);

  Press(overlay->CloseControlPosition());
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  EXPECT_EQ(events, Events{"interstitial displayed"}) << "hidden waits for a frame of the running game";
  Step();
  EXPECT_EQ(events, (Events{"interstitial displayed", "interstitial hidden"}));
  EXPECT_FALSE(engine->gameHeld());
  EXPECT_GT(Time::SinceStart(), gameTime);
  // The same spot was swallowed by the overlay earlier; now that the ad is gone, the press reaches
  // the button once.
  Press({20, 20});
  EXPECT_EQ(gameClicks, 1);
}

struct ViewerCase {
  const char* name;
  double watchSeconds;  // before pressing close
  Events expected;
};

void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.name; }

class RewardedViewerTest : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(RewardedViewerTest, GrantsTheRewardOnlyWhenWatchedToTheEnd) {
  InitializeAndLoad(AdFormat::Rewarded);
  network.Show(AdFormat::Rewarded, kUnit);
  Step();
  AdOverlay* overlay = AdOverlay::Find();
  ASSERT_NE(overlay, nullptr);
  StepSeconds(GetParam().watchSeconds);
  ASSERT_TRUE(overlay->CloseControlShown());
  // The 6 is rewardedSeconds from the fixture. At 2.5 s the close control is already there but the
  // video is unfinished, while 6.1 s is just past the end.
  EXPECT_EQ(overlay->Finished(), GetParam().watchSeconds >= 6);
  Press(overlay->CloseControlPosition());
  Step(2);
  EXPECT_EQ(events, GetParam().expected);
}

// The last argument makes each case's name part of its test name, so the names must be unique and
// hold only characters allowed there. The 20 s case shows that waiting on after the end gives no
// second reward.
INSTANTIATE_TEST_SUITE_P(
    Viewers, RewardedViewerTest,
    ::testing::Values(ViewerCase{"CloseEarly", 2.5, {"rewarded displayed", "rewarded hidden"}},
                      ViewerCase{"WatchToTheEnd", 6.1, {"rewarded displayed", "rewarded reward", "rewarded hidden"}},
                      ViewerCase{"StayLongAfterTheEnd", 20,
                                 {"rewarded displayed", "rewarded reward", "rewarded hidden"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedAdNetworkTest, ShowsThatCannotPlayFailToDisplay) {
  network.Initialize();
  StepSeconds(1.1);
  events.clear();
  network.Show(AdFormat::Rewarded, kUnit);  // nothing loaded
  EXPECT_TRUE(events.empty());
  // Delivers the first failure before the settings change, so it comes from having nothing loaded
  // and not from displayFailure.
  Step();
  Reconfigure([](AdSimulation& s) { s.displayFailure = 1; });
  network.Load(AdFormat::Rewarded, kUnit);
  StepSeconds(0.6);
  network.Show(AdFormat::Rewarded, kUnit);
  Step();
  EXPECT_EQ(events, (Events{"rewarded display failed", "rewarded loaded", "rewarded display failed"}));
  EXPECT_EQ(AdOverlay::Find(), nullptr);
  EXPECT_FALSE(engine->gameHeld());
  // The ad had loaded, so this shows that a failed display uses it up just as a successful one
  // does.
  EXPECT_FALSE(network.IsReady(AdFormat::Rewarded, kUnit));
}

TEST_F(SimulatedAdNetworkTest, AFingerOnTheGameIsLetGoWhenAnAdComesUp) {
  InitializeAndLoad(AdFormat::Interstitial);
  // There is no release, so the finger is still down when the ad comes up.
  Pointer::Press({100, 100});
  Step();
  ASSERT_TRUE(Pointer::IsHeld());
  network.Show(AdFormat::Interstitial, kUnit);
  // The ad comes up at the end of the first frame, so a second one runs before the pointer is
  // checked.
  Step(2);
  EXPECT_FALSE(Pointer::IsHeld());
}

TEST_F(SimulatedAdNetworkTest, TheKeyIsNeverLogged) {
  // A run of 86 equal letters does not turn up in a log line by chance, so a match can only be the
  // key.
  const std::string key(86, 'k');
  network.SetKey(key);
  network.Initialize();
  StepSeconds(1.1);
  EXPECT_TRUE(network.hasKey());
  for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

}  // namespace
