// TweenHandle: loops, delays, callbacks and kills through the handle, and stale handles.
#include "platform/tween/tween_handle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

// Controls tweens through the handle that creating them returns, and checks what loops, delays and
// kills do to the value and to the callbacks. Settings are chained on the handle before the first
// frame runs; later calls go through a kept copy. A handle stays active until its tween completes
// or is killed, after which its record may serve another tween. Done counts completions, and
// Record samples the scale once per frame.
class TweenHandleTest : public EngineFixture {
 protected:
  SceneObject& target = Create("target");
  Transform& t = target.transform();
  int completions = 0;
  std::function<void()> Done() {
    return [this] { ++completions; };
  }
  // Steps before it samples, so xs[i] is the scale after i + 1 frames: xs[14] belongs to 15
  // frames, or 0.25 s.
  std::vector<float> Record(int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      Step();
      xs.push_back(t.localScale().x);
    }
    return xs;
  }
};

TEST_F(TweenHandleTest, YoyoLoopsGoThereAndComeBack) {
  Tween::LocalScale(t, Vec3{2, 2, 2}, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(Done());
  const auto xs = Record(35);
  // The tolerance is about one frame of movement, 1 / 15 = 0.067, so landing a frame early or late
  // still passes.
  EXPECT_NEAR(xs[14], 2.0f, 0.07f);   // the top at a quarter second
  EXPECT_NEAR(xs[22], 1.5f, 0.07f);   // half way back
  EXPECT_EQ(t.localScale(), Vec3::One());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandleTest, RestartLoopsJumpBackToTheStartEachTime) {
  Tween::LocalScale(t, Vec3{2, 2, 2}, 0.25f).SetEase(Ease::Linear).SetLoops(3).OnComplete(Done());
  const auto xs = Record(50);
  int drops = 0;
  // Within a loop the scale only grows, so a fall of more than 0.5 marks a jump from near 2 back
  // to near 1. Three loops have two such jumps.
  for (size_t i = 1; i < xs.size(); ++i) drops += xs[i] < xs[i - 1] - 0.5f;
  EXPECT_EQ(drops, 2);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandleTest, EndlessLoopsRunUntilKilledWithCompletingToTheLoopEnd) {
  TweenHandle h = Tween::LocalScale(t, Vec3{2, 2, 2}, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete(Done());
  // More than twenty loops of 0.25 s pass, and the end of a loop must not count as a completion.
  StepSeconds(5.1);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completions, 0);
  h.Kill(true);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 1);
  // Which end it lands on depends on the direction of the loop that was cut short, so both are
  // accepted, but only exactly.
  const float x = t.localScale().x;
  EXPECT_TRUE(x == 1.0f || x == 2.0f) << "at the end of a loop, not " << x;
}

TEST_F(TweenHandleTest, KillWithoutCompletingLeavesTheValueAndRunsNoCallback) {
  int updates = 0;
  TweenHandle h = Tween::LocalScale(t, Vec3{3, 3, 3}, 1.0f).OnComplete(Done()).OnUpdate([&] { ++updates; });
  Step(20);
  const Vec3 where = t.localScale();
  const int updatesBefore = updates;
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  // Longer than the whole tween, so a tween that was still playing would show in the value, the
  // updates or the completions.
  StepSeconds(2);
  EXPECT_EQ(t.localScale(), where);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, updatesBefore);
}

TEST_F(TweenHandleTest, KillWithCompletingJumpsToTheEndOnce) {
  TweenHandle h = Tween::LocalScale(t, Vec3{3, 3, 3}, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete(Done());
  Step(5);
  h.Kill(true);
  // The first kill has already ended the tween, so this one must neither write again nor run the
  // callback a second time.
  h.Kill(true);
  EXPECT_EQ(t.localScale(), (Vec3{3, 3, 3}));  // three yoyo loops end on the far side
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandleTest, KillingBeforeTheFirstUpdateWithCompletingStillLands) {
  Image& image = Create("meter").AddComponent<Image>();
  image.fillAmount = 0.3f;
  // No frame has run and the delay is still pending, so the start was never read; completing has
  // to write the end value all the same.
  Tween::FillAmount(image, 0.9f, 0.2f).SetDelay(1).OnComplete(Done()).Kill(true);
  EXPECT_EQ(image.fillAmount, 0.9f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandleTest, DelayWaitsAndReadsTheStartWhenItEnds) {
  Tween::LocalScale(t, Vec3{2, 2, 2}, 0.2f).SetDelay(0.5f).SetEase(Ease::Linear);
  StepSeconds(0.3);
  EXPECT_EQ(t.localScale(), Vec3::One());
  t.SetLocalScale({0, 0, 0});
  // 0.55 s have passed, 0.05 s of them after the delay: a quarter of the way from 0 to 2 is about
  // 0.5. From the old scale of 1 it would be 1.25 and fail the check below.
  StepSeconds(0.25);
  EXPECT_GT(t.localScale().x, 0.0f);
  EXPECT_LT(t.localScale().x, 1.0f) << "started from the scale at the end of the delay";
  StepSeconds(0.3);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenHandleTest, StaleHandlesTouchNothing) {
  TweenHandle old = Tween::LocalScale(t, Vec3{2, 2, 2}, 0.1f);
  StepSeconds(0.2);
  EXPECT_FALSE(old.IsActive());
  TweenHandle fresh = Tween::LocalScale(t, Vec3{4, 4, 4}, 0.5f).OnComplete(Done());
  // The calls on the old handle prove something only if both share a slot; otherwise they could
  // not hit the fresh tween anyway.
  EXPECT_EQ(old.slot(), fresh.slot()) << "the record is reused";
  old.Kill();
  old.SetEase(Ease::InBack).OnComplete([] { FAIL() << "a stale handle's callback"; });
  EXPECT_TRUE(fresh.IsActive());
  StepSeconds(0.6);
  EXPECT_EQ(t.localScale(), (Vec3{4, 4, 4}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(TweenHandle().IsActive());
  TweenHandle().Kill(true);
}

TEST_F(TweenHandleTest, CallbacksMayKillReplaceAndStartTweens) {
  // Declared before the tween so that the callback can refer to it; it is assigned by the time the
  // first update runs.
  TweenHandle self;
  int updates = 0;
  self = Tween::LocalScale(t, Vec3{5, 5, 5}, 1.0f).OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  SceneObject& other = Create("other");
  Tween::LocalScale(other.transform(), Vec3{2, 2, 2}, 0.1f).OnComplete([&] {
    // Starts a tween on the same transform while the finished one is still reporting. Both take
    // 0.1 s, so the second lands well inside the 0.5 s stepped below.
    Tween::LocalScale(other.transform(), Vec3{7, 7, 7}, 0.1f).OnComplete(Done());
  });
  StepSeconds(0.5);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(other.transform().localScale(), (Vec3{7, 7, 7}));
  EXPECT_EQ(completions, 1);
}

}  // namespace
