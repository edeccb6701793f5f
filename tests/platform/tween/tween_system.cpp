// TweenSystem: tweens die with their target, records are reused, later tweens win, and killing
// by target.
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

// Looks at the tweens as a group: what happens when their targets go away, how many records they
// occupy, and in which order they write within a frame. The tests start tweens through Tween, step
// the engine, and then ask the handles, the targets or the TweenSystem itself. Done counts
// completions, which tells a tween that finished from one that was merely dropped.
class TweenSystemTest : public EngineFixture {
 protected:
  int completions = 0;
  std::function<void()> Done() {
    return [this] { ++completions; };
  }
};

// Under the address sanitizer a write to the freed object would stop the test.
TEST_F(TweenSystemTest, TweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
  SceneObject& doomed = Create("doomed");
  Image& image = Create("meter").AddComponent<Image>();
  TweenHandle scale = Tween::PunchScale(doomed.transform(), Vec3{1, 1, 1}, 1.0f).OnComplete(Done());
  TweenHandle fill = Tween::FillAmount(image, 0, 1.0f).OnComplete(Done());
  TweenHandle turn = Tween::RotateBy(doomed.transform(), Vec3{0, 90, 0}, 1.0f).OnComplete(Done());
  Step(5);
  Destroy(doomed);
  Destroy(image);
  Step();  // the objects are freed at the end of this frame
  // The first frame after the objects are freed: the tweens must notice that their targets are
  // gone.
  Step();
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(turn.IsActive());
  // Even a kill that asks for completion must run no callback once the target is gone.
  turn.Kill(true);
  StepSeconds(1);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenSystemTest, RecordsAreReusedInASteadyState) {
  SceneObject& o = Create("o");
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 50; ++i) Tween::LocalScale(o.transform(), Vec3{2, 2, 2}, 0.05f).OnComplete(Done());
    // Twice the length of the tweens, so all 50 are finished and their records free before the
    // next round starts.
    StepSeconds(0.1);
  }
  EXPECT_EQ(completions, 250);
  // Without reuse the pool would hold 250 records after five rounds; the bound is one round's 50
  // and one spare.
  EXPECT_LE(engine->System<TweenSystem>().poolSize(), 51u);
  EXPECT_EQ(engine->System<TweenSystem>().playingCount(), 0u);
}

TEST_F(TweenSystemTest, OfTwoTweensOnOneValueTheLaterWins) {
  SceneObject& o = Create("o");
  Tween::LocalScale(o.transform(), Vec3{5, 5, 5}, 0.5f);
  Tween::LocalScale(o.transform(), Vec3{2, 2, 2}, 0.2f);
  Step(3);
  EXPECT_LT(o.transform().localScale().x, 2.0f);
  // The second tween stops writing at 0.2 s, the first carries on to 0.5 s and so sets the final
  // value.
  StepSeconds(0.5);
  EXPECT_EQ(o.transform().localScale(), (Vec3{5, 5, 5})) << "the first one outlived the second";
}

TEST_F(TweenSystemTest, KillTweensOfATarget) {
  SceneObject& a = Create("a");
  SceneObject& b = Create("b");
  Tween::LocalScale(a.transform(), Vec3{2, 2, 2}, 0.5f).OnComplete(Done());
  Tween::PunchPosition(a.transform(), Vec3{1, 0, 0}, 0.5f).OnComplete(Done());
  TweenHandle other = Tween::LocalScale(b.transform(), Vec3{3, 3, 3}, 0.5f);
  Step(2);
  EXPECT_EQ(Tween::KillTweensOf(a.transform(), true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 2}));
  // A punch ends where it started, so completing it puts the position back at zero.
  EXPECT_EQ(a.transform().localPosition(), Vec3{});
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tween::KillTweensOf(a, false), 0);
}

TEST_F(TweenSystemTest, TweensAdvanceAfterTheRoutinesOfTheFrame) {
  struct Reader : Component {
    Transform* watched = nullptr;
    std::vector<float> seen;
    Routine Watch() {
      for (;;) {
        seen.push_back(watched->localScale().x);
        co_await NextFrame();
      }
    }
  };
  SceneObject& o = Create("o");
  Reader& r = Create("reader").AddComponent<Reader>();
  // Needed before StartRoutine, which runs Watch at once up to its first wait.
  r.watched = &o.transform();
  // With no duration it lands at its first update, so one frame is enough to show the order.
  Tween::LocalScale(o.transform(), Vec3{2, 2, 2}, 0.0f);
  r.StartRoutine(r.Watch());
  Step();
  // One entry comes from StartRoutine, the other from the frame just stepped, where the routine
  // still read 1 before the tween wrote 2.
  EXPECT_EQ(r.seen, (std::vector<float>{1, 1})) << "the routine ran before the tween in the frame";
  Step();
  EXPECT_EQ(r.seen.back(), 2.0f);
}

}  // namespace
