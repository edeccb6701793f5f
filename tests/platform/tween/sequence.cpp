// Sequence: tweens one after another, joined, spaced by intervals, with callbacks and loops.
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

// Plays sequences on scene objects by stepping the engine's time, then compares the scale or fill
// reached with the time passed. Callbacks made by `Note` add words to one shared log, which shows
// the order of events and, by a missing word, which ones never fired. The tests cover playing in
// turn and together, loops, killing, destroyed targets and refused tweens.
class SequenceTest : public EngineFixture {
 protected:
  SceneObject& target = Create("target");
  // Has to follow `target`, since members are initialized in the order of their declaration.
  Transform& t = target.transform();
  std::vector<std::string> log;
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(SequenceTest, AppendedTweensPlayInTurnEachFromWhereThePreviousLeft) {
  Sequence s = Tween::NewSequence();
  s.Append(Tween::LocalScale(t, Vec3{2, 2, 2}, 0.2f).SetEase(Ease::Linear).OnComplete(Note("first")))
      .AppendCallback(Note("callback"))
      .Append(Tween::LocalScale(t, Vec3{4, 4, 4}, 0.2f).SetEase(Ease::Linear).OnComplete(Note("second")));
  s.OnComplete(Note("sequence"));
  // At 0.1 s the first tween is halfway from 1 to 2, so 1.5. At 0.3 s the second is halfway from 2
  // to 4, so 3. Both were created while the scale was 1, so the start must be read when a tween's
  // turn comes.
  StepSeconds(0.1);
  EXPECT_NEAR(t.localScale().x, 1.5f, 0.05f);
  StepSeconds(0.2);
  EXPECT_NEAR(t.localScale().x, 3.0f, 0.1f) << "the second starts from 2";
  StepSeconds(0.2);
  EXPECT_EQ(t.localScale(), (Vec3{4, 4, 4}));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "callback", "second", "sequence"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinPlaysTogetherAndIntervalsWait) {
  Image& image = Create("meter").AddComponent<Image>();
  image.fillAmount = 0;
  Sequence s = Tween::NewSequence();
  s.AppendInterval(0.3f)
      .Append(Tween::LocalScale(t, Vec3{2, 2, 2}, 0.2f))
      .Join(Tween::FillAmount(image, 1, 0.2f));
  // The interval ends at 0.3 s: nothing has moved at 0.25 s, both tweens are under way at 0.4 s
  // and both are over at 0.6 s.
  StepSeconds(0.25);
  EXPECT_EQ(t.localScale(), Vec3::One());
  EXPECT_EQ(image.fillAmount, 0);
  StepSeconds(0.15);
  EXPECT_GT(t.localScale().x, 1.0f);
  EXPECT_GT(image.fillAmount, 0.0f);
  StepSeconds(0.2);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(image.fillAmount, 1.0f);
}

TEST_F(SequenceTest, YoyoSequenceComesBackAndRestartFiresCallbacksEachLoop) {
  Sequence yoyo = Tween::NewSequence();
  yoyo.Append(Tween::LocalScale(t, Vec3{2, 2, 2}, 0.1f))
      .Append(Tween::LocalScale(t, Vec3{3, 3, 3}, 0.1f));
  yoyo.SetLoops(2, LoopType::Yoyo).OnComplete(Note("yoyo"));

  SceneObject& other = Create("other");
  Sequence restart = Tween::NewSequence();
  restart.Append(Tween::LocalScale(other.transform(), Vec3{2, 2, 2}, 0.1f)).AppendCallback(Note("tick"));
  restart.SetLoops(3);

  // One pass of `yoyo` takes 0.2 s, so it is at its peak now and back at 1 after 0.4 s. `restart`
  // ticks at the end of each 0.1 s loop, so all three ticks come before "yoyo".
  StepSeconds(0.2);
  EXPECT_NEAR(t.localScale().x, 3.0f, 0.01f);
  StepSeconds(0.3);
  EXPECT_EQ(t.localScale(), Vec3::One());
  EXPECT_EQ(other.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "tick", "yoyo"}));
}

TEST_F(SequenceTest, KillingASequence) {
  SceneObject& a = Create("a");
  SceneObject& b = Create("b");
  Sequence done = Tween::NewSequence();
  done.Append(Tween::LocalScale(a.transform(), Vec3{2, 2, 2}, 0.5f).OnComplete(Note("a")))
      .AppendCallback(Note("between"))
      .Append(Tween::LocalScale(b.transform(), Vec3{3, 3, 3}, 0.5f).OnComplete(Note("b")));
  done.OnComplete(Note("done"));
  Step(3);
  // Killing with `true` finishes first: both scales jump to their ends and the remaining callbacks
  // fire in sequence order, even for the tween whose turn had not come.
  done.Kill(true);
  EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(b.transform().localScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "between", "b", "done"}));

  SceneObject& c = Create("c");
  TweenHandle child = Tween::LocalScale(c.transform(), Vec3{2, 2, 2}, 0.5f).OnComplete(Note("c"));
  Sequence dropped = Tween::NewSequence();
  dropped.Append(child);
  Step(3);
  const Vec3 where = c.transform().localScale();
  // Without `true` the scale stays where it was, the child ends with its sequence, and the log
  // keeps its four earlier words.
  dropped.Kill();
  StepSeconds(1);
  EXPECT_EQ(c.transform().localScale(), where);
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedIsSkipped) {
  SceneObject& doomed = Create("doomed");
  Sequence s = Tween::NewSequence();
  s.Append(Tween::LocalScale(doomed.transform(), Vec3{2, 2, 2}, 0.2f).OnComplete(Note("doomed")))
      .Append(Tween::LocalScale(t, Vec3{2, 2, 2}, 0.2f).OnComplete(Note("kept")));
  Step(3);
  // Destroyed in the middle of its tween: "doomed" is never logged, yet the sequence goes on to
  // the next child.
  Destroy(doomed);
  StepSeconds(0.5);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
  Sequence s = Tween::NewSequence();
  TweenHandle endless = Tween::LocalScale(t, Vec3{2, 2, 2}, 0.2f).SetLoops(-1);
  s.Append(endless);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "counted loops"));
  Sequence other = Tween::NewSequence();
  TweenHandle taken = Tween::LocalScale(t, Vec3{2, 2, 2}, 0.2f);
  s.Append(taken);
  // `taken` already belongs to `s`, and a tween can have one sequence only.
  other.Append(taken);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no other sequence"));
  // Looping without end, it would never finish by itself.
  endless.Kill();
}

}  // namespace
