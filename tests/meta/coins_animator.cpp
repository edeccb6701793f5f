// The flying coins: how many, when the run ends, and that no coin outlives its run.
#include "meta/coins_animator.h"

#include <gtest/gtest.h>

#include "platform/audio/sound.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs the coin effect on a small canvas, from a sender in one place to a counter in another, and
// watches it from outside. The completion callback records how often a run ended, when, and how
// many coins were alive at that moment. The tests start a run, step the engine to a chosen time
// and compare these records with the coins found in the scene.
class CoinsAnimatorTest : public EngineFixture {
 protected:
  CoinsAnimatorTest() {
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    SceneObject& counter = Create("Counter", true, &canvas.transform());
    receiver = &counter.AddComponentWith<RectTransform>([](RectTransform& r) {
      r.anchorMin = r.anchorMax = {1, 1};
      r.anchoredPosition = {-100, -60};
    });
    sender = &Create("Sender", true, &canvas.transform());
    sender->AddComponentWith<RectTransform>([](RectTransform& r) { r.anchoredPosition = {0, -200}; });
    animator = &Create("Coins").AddComponentWith<CoinsAnimator>([this](CoinsAnimator& a) {
      a.receiver = receiver;
      // CoinsAlive finds coins by this name, so both must change together.
      a.coinImagePrefab = SceneTemplate{"Coin", {}, {}, [](SceneObject& coin) {
                                          coin.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {48, 48}; });
                                          coin.AddComponent<Image>();
                                        }};
    });
    animator->OnAnimationComplete.Add([this] {
      ++completions;
      // Counted inside the callback, so a coin removed only in a later frame would show up here.
      coinsAtCompletion = CoinsAlive();
      completedAt = Time::SinceStart();
    });
  }
  size_t CoinsAlive() const {
    size_t n = 0;
    for (const auto& o : engine->activeScene().objects()) {
      // A destroyed object can still be in the scene's list, so one waiting for removal counts as
      // gone.
      if (o->name() == "Coin" && !o->destroyPending()) ++n;
    }
    return n;
  }

  RectTransform* receiver = nullptr;
  SceneObject* sender = nullptr;
  CoinsAnimator* animator = nullptr;
  int completions = 0;
  // More than the cap of 30 coins, so a check for 0 fails if the callback never ran.
  size_t coinsAtCompletion = 99;
  double completedAt = -1;
};

TEST_F(CoinsAnimatorTest, OneCoinPerTenUpToTheCap) {
  struct Case {
    int32_t count, coins;
  } cases[] = {{100, 10}, {95, 9}, {9, 0}, {0, 0}, {-50, 0}, {300, 30}, {100000, 30}};
  // Each full ten gives one coin: 95 gives 9 and 9 gives none. Negative counts give 0, and from
  // 300 on the number stays at 30.
  for (const Case& c : cases) EXPECT_EQ(animator->VisibleCoins(c.count), c.coins) << c.count;
  animator->Animate(100000, sender->transform());
  EXPECT_EQ(CoinsAlive(), 30u);
}

TEST_F(CoinsAnimatorTest, NoCoinsStillCompletesAfterTheTwoWaits) {
  for (int32_t count : {9, -3}) {
    // Both passes share one fixture, so the count from the first must not carry over.
    completions = 0;
    const double start = Time::SinceStart();
    animator->Animate(count, sender->transform());
    EXPECT_EQ(CoinsAlive(), 0u);
    StepSeconds(0.5);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.2);
    EXPECT_EQ(completions, 1) << count;
    EXPECT_GE(completedAt - start, 0.6 - 1e-6);
  }
}

TEST_F(CoinsAnimatorTest, EveryCoinBurstsFliesIntoTheReceiverAndIsGoneAtCompletion) {
  animator->Animate(150, sender->transform());
  ASSERT_EQ(CoinsAlive(), 15u);
  // At 0.55 s the coins have changed parent but have not yet arrived.
  StepSeconds(0.55);
  // Handed over to the receiver, keeping their place on the screen.
  for (Transform* coin : receiver->transform().children()) EXPECT_EQ(coin->object().name(), "Coin");
  EXPECT_EQ(receiver->transform().childCount(), 15u);
  StepSeconds(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(coinsAtCompletion, 0u);
  EXPECT_EQ(animator->flyingCount(), 0u);
}

TEST_F(CoinsAnimatorTest, EachCoinReachingTheCounterSoundsOnceAndAnInterruptedRunGoesQuiet) {
  // The recording is static and outlives a test, so it is cleared before each run and again at the
  // end.
  Sound::ClearRecorded();
  animator->Animate(50, sender->transform());
  StepSeconds(0.55);
  EXPECT_TRUE(Sound::Recorded().empty()) << "nothing has arrived yet";
  StepSeconds(1);
  EXPECT_EQ(Sound::Recorded(), std::vector<SoundEffect>(5, SoundEffect::Coins));

  Sound::ClearRecorded();
  animator->Animate(50, sender->transform());
  StepSeconds(0.3);
  // Stopped at 0.3 s, before the first arrival. The following 1.5 s is longer than a full run
  // needs, so a late sound would be caught.
  animator->object().SetActive(false);
  StepSeconds(1.5);
  EXPECT_TRUE(Sound::Recorded().empty());
  Sound::ClearRecorded();
}

TEST_F(CoinsAnimatorTest, CoinsOfAnInterruptedRunAreDestroyedWithTheEffect) {
  animator->Animate(200, sender->transform());
  StepSeconds(0.7);
  // By now the coins hang under the receiver, not the animator, so switching off the animator's
  // object does not reach them through the hierarchy.
  animator->object().SetActive(false);
  Step();
  EXPECT_EQ(CoinsAlive(), 0u);
  EXPECT_EQ(completions, 0);
}

}  // namespace
