// CoroutineTemplate: delayed and next-frame calls, curve routines and their settings, repeats,
// alpha and axis-filtered scale changes, and chains.
#include "util/coroutine_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

class Host : public Component {};

class CoroutineTemplateTest : public EngineFixture {
 protected:
  Host& host = Create("host").AddComponent<Host>();
  std::vector<uint64_t> calls;  // frame numbers of the calls
  std::function<void()> Note() {
    return [this] { calls.push_back(Time::FrameCount()); };
  }
};

TEST_F(CoroutineTemplateTest, DoAfterNextFrameCallsInTheNextFrameOnly) {
  const uint64_t frame = Time::FrameCount();
  // Scheduled at frame n, the call must land in frame n + 1; the three steps would also reveal a
  // late or repeated call.
  CoroutineTemplate::DoAfterNextFrameCoroutine(host, Note());
  EXPECT_TRUE(calls.empty()) << "never inside the call";
  Step(3);
  EXPECT_EQ(calls, (std::vector<uint64_t>{frame + 1}));
}

TEST_F(CoroutineTemplateTest, WaitAndDoCallsOnceAfterTheGameTime) {
  auto item = CoroutineTemplate::WaitAndDoCoroutine(host, 0.5f, Note());
  EXPECT_TRUE(item->Coroutine().IsRunning());
  // The two steps straddle the deadline: 0.45 s is short of 0.5 s, and 0.55 s is past it by more
  // than a frame.
  StepSeconds(0.45);
  EXPECT_TRUE(calls.empty());
  StepSeconds(0.1);
  EXPECT_EQ(calls.size(), 1u);
  Step(60);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(item->Coroutine().IsRunning());
}

TEST_F(CoroutineTemplateTest, WaitOfZeroSecondsCallsInALaterFrame) {
  // A wait of zero still gives up control once, so callers can rely on the action not running
  // inside their own call.
  CoroutineTemplate::WaitAndDoCoroutine(host, 0.0f, Note());
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CoroutineTemplateTest, StoppedOrDisabledHostCallsNothing) {
  auto stopped = CoroutineTemplate::WaitAndDoCoroutine(host, 0.1f, Note());
  stopped->Stop();
  Host& other = Create("other").AddComponent<Host>();
  CoroutineTemplate::DoAfterNextFrameCoroutine(other, Note());
  // Disabling the component is enough to cancel what it hosts; the object itself stays active.
  other.SetEnabled(false);
  StepSeconds(0.5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CoroutineTemplateTest, MissingActionEndsTheRoutineWithAnError) {
  auto item = CoroutineTemplate::DoAfterNextFrameCoroutine(host, nullptr);
  Step(2);
  EXPECT_FALSE(item->Coroutine().IsRunning());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "no action given"));
}


using Settings = CoroutineTemplate::Settings;
using Axis = CoroutineTemplate::Axis;

// Values delivered by a curve routine, with the time they came at.
struct Delivered {
  // Both closures below capture this object by address, so it must stay in place and outlive the
  // routine that uses them.
  std::vector<float> values;
  std::vector<double> at;
  int ends = 0;
  std::vector<double> endAt;
  std::function<void(float)> Action() {
    return [this](float v) {
      values.push_back(v);
      at.push_back(Time::SinceStart());
    };
  }
  std::function<void()> OnEnd() {
    return [this] {
      ++ends;
      endAt.push_back(Time::SinceStart());
    };
  }
};

class CurveRoutineTest : public EngineFixture {
 protected:
  Host& host = Create("host").AddComponent<Host>();
  Delivered d;
};

// No frame passes here. The from value 2 is skipped and 6 is the only delivery, so a caller can
// use a zero time to apply the end state immediately.
TEST_F(CurveRoutineTest, TimeZeroDeliversTheEndAndCallsOnEndInsideTheCall) {
  CoroutineTemplate::LerpCoroutine(host, 0.0f, 2.0f, 6.0f, d.Action(), d.OnEnd());
  EXPECT_EQ(d.values, (std::vector<float>{6.0f}));
  EXPECT_EQ(d.ends, 1);
}

TEST_F(CurveRoutineTest, LinearLerpEndsOnToAndIsNotClamped) {
  CoroutineTemplate::LerpCoroutine(host, 0.25f, 2.0f, 6.0f, d.Action(), d.OnEnd());
  EXPECT_EQ(d.values.front(), 2.0f) << "the first value comes inside the call";
  StepSeconds(0.5);
  // Compared exactly: the last delivery must be the to value itself, not whatever fraction the
  // final frame happened to reach.
  EXPECT_EQ(d.values.back(), 6.0f);
  EXPECT_EQ(d.ends, 1);

  Delivered over;
  Curve overshoot;
  overshoot.AddKey(0, 0);
  // The curve peaks at 2 halfway, so a lerp from 0 to 1 should pass close to 2 before settling on
  // 1. Clamping the fraction would cap the values at 1 and fail the check below. The empty
  // function given as onEnd is allowed.
  overshoot.AddKey(0.5f, 2);
  overshoot.AddKey(1, 1);
  CoroutineTemplate::LerpCoroutine(host, 0.5f, 0.0f, 1.0f, over.Action(), {},
                                   Settings(false, 0, false, false, 0, &overshoot));
  StepSeconds(0.6);
  EXPECT_GT(*std::max_element(over.values.begin(), over.values.end()), 1.5f);
}

TEST_F(CurveRoutineTest, PingPongEndsExactlyOnFrom) {
  CoroutineTemplate::LerpCoroutine(host, 0.2f, 2.0f, 5.0f, d.Action(), d.OnEnd(),
                                   Settings(false, 0, true, false, 0, nullptr));
  StepSeconds(0.6);
  ASSERT_EQ(d.ends, 1);
  EXPECT_EQ(d.values.back(), 2.0f);
  // Ending on from would also hold for a routine that never left it, so the peak has to come near
  // 5 as well.
  EXPECT_GT(*std::max_element(d.values.begin(), d.values.end()), 4.5f);
}

// The arguments give a delay of 0.5 s and an interval of 1 s. The first run ends at 0.5 + 0.5 =
// 1.0 s, and later ones follow every 1 + 0.5 = 1.5 s, at about 2.5 and 4.0 s. The next would end
// near 5.5 s, so 4.2 s sees exactly three. Waiting the delay again each time would stretch the
// spacing to 2 s.
TEST_F(CurveRoutineTest, RepeatRestartsAfterEachIntervalAndWaitsTheDelayOnce) {
  CoroutineTemplate::LerpCoroutine(host, 0.5f, 0.0f, 1.0f, d.Action(), d.OnEnd(),
                                   Settings(false, 0.5f, false, true, 1.0f, nullptr));
  EXPECT_TRUE(d.values.empty()) << "nothing before the delay without invokeOnceBeforeDelay";
  StepSeconds(4.2);
  ASSERT_EQ(d.ends, 3);
  EXPECT_NEAR(d.at.front(), 0.5, 0.02);
  EXPECT_NEAR(d.endAt[0], 1.0, 0.04);
  EXPECT_NEAR(d.endAt[1] - d.endAt[0], 1.5, 0.04);
  EXPECT_NEAR(d.endAt[2] - d.endAt[1], 1.5, 0.04);
}

TEST_F(CurveRoutineTest, InvokeOnceBeforeDelayDeliversTheStartInsideTheCall) {
  const Curve eased = CoroutineTemplate::EaseInOutCurve();
  CoroutineTemplate::LerpCoroutine(host, 0.5f, 10.0f, 20.0f, d.Action(), {}, Settings(true, 1.0f, false, false, 0, &eased));
  EXPECT_EQ(d.values, (std::vector<float>{10.0f}));
  // Still inside the 1 s delay, so the early value must remain the only one.
  StepSeconds(0.9);
  EXPECT_EQ(d.values.size(), 1u);
}

TEST_F(CurveRoutineTest, SettingsAndCurves) {
  const Settings defaults;
  EXPECT_FALSE(defaults.invokeOnceBeforeDelay || defaults.pingPong || defaults.repeat);
  EXPECT_EQ(defaults.delay, 0);
  EXPECT_EQ(defaults.interval, 0);
  EXPECT_FLOAT_EQ(defaults.curve.Evaluate(0.3f), 0.3f);
  // A null curve means the linear one, which is why the other tests can pass nullptr.
  EXPECT_FLOAT_EQ(Settings(false, 0, false, false, 0, nullptr).curve.Evaluate(0.7f), 0.7f);
  // The smooth curve is 3t² - 2t³; at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, below the
  // linear 0.25.
  EXPECT_FLOAT_EQ(CoroutineTemplate::EaseInOutCurve().Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
  EXPECT_FLOAT_EQ(CoroutineTemplate::LinearCurve().Evaluate(1), 1);
}

TEST_F(CurveRoutineTest, ChangeAlphaKeepsTheColourAndEndsOnTheAlpha) {
  Image& image = Create("image").AddComponent<Image>();
  image.color = Color(1, 0, 0, 0.5f);
  CoroutineTemplate::ChangeAlpha(host, 0.3f, image, 1.0f, d.OnEnd());
  StepSeconds(0.4);
  // Exact equality covers both rules: red, green and blue are untouched, and the alpha lands on 1
  // without rounding left over.
  EXPECT_EQ(image.color, Color(1, 0, 0, 1));
  EXPECT_EQ(d.ends, 1);
}

TEST_F(CurveRoutineTest, ScaleToWritesOnlyTheNamedAxes) {
  struct Case {
    Axis axis;
    Vec3 expected;
  };
  // The last case casts a number that names no axis; the routine must then leave the scale alone.
  // The targets differ from the starting scale of 1 on every axis, so a stray write shows.
  const Case cases[] = {
      {Axis::X, {3, 1, 1}},  {Axis::Y, {1, 3, 1}},  {Axis::Z, {1, 1, 3}},   {Axis::XY, {3, 3, 1}},
      {Axis::XZ, {3, 1, 3}}, {Axis::YZ, {1, 3, 3}}, {Axis::ALL, {3, 3, 3}}, {static_cast<Axis>(9), {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SceneObject& o = Create("scaled");
    CoroutineTemplate::ScaleTo(host, o.transform(), Vec3{3, 3, 3}, 0.2f, c.axis);
    StepSeconds(0.3);
    EXPECT_EQ(o.transform().localScale(), c.expected) << static_cast<int>(c.axis);
  }
}

TEST_F(CurveRoutineTest, ScaleToLeavesOtherAxesToAnotherRoutine) {
  SceneObject& o = Create("scaled");
  Transform& t = o.transform();
  // The 2s in the target are decoys: with only Y named, neither x nor z may move towards them.
  CoroutineTemplate::ScaleTo(host, t, Vec3{2, 4, 2}, 0.3f, Axis::Y);
  CoroutineTemplate::LerpCoroutine(host, 0.5f, 1.0f, 5.0f, [&t](float x) {
    // Reads y and z afresh each frame, so this routine carries along whatever the Y routine has
    // written. If that one wrote the whole vector, it would fight over x, and z would not stay at
    // 1.
    t.SetLocalScale({x, t.localScale().y, t.localScale().z});
  });
  StepSeconds(0.6);
  EXPECT_EQ(t.localScale(), (Vec3{5, 4, 1}));
}

TEST_F(CurveRoutineTest, CountedRepeatCallsEachIndexAfterItsIntervalThenOnEnd) {
  std::vector<std::pair<int, double>> calls;
  CoroutineTemplate::RepeatCoroutine(host, 3, 0.1f, [&](int i) { calls.push_back({i, Time::SinceStart()}); },
                                     d.OnEnd());
  // The counted form waits before its first call, unlike the endless form, which calls index 0 at
  // once.
  EXPECT_TRUE(calls.empty());
  // Three waits of 0.1 s, each up to a frame over, finish by about 0.35 s, so 0.5 s leaves room
  // for an unwanted fourth call to appear.
  StepSeconds(0.5);
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].first, i);
    // Each wait ends at the first frame at or after its time, so it may run over by a frame.
    const double previous = i == 0 ? 0.0 : calls[i - 1].second;
    EXPECT_GE(calls[i].second - previous, 0.1 - 1e-6);
    EXPECT_LE(calls[i].second - previous, 0.1 + kFrame + 1e-6);
  }
  ASSERT_EQ(d.ends, 1);
  // Equal times mean the same frame: no further interval is waited after the last index.
  EXPECT_EQ(d.endAt[0], calls[2].second) << "onEnd comes at once after the last call";

  Delivered none;
  CoroutineTemplate::RepeatCoroutine(host, 0, 0.1f, [](int) {}, none.OnEnd());
  EXPECT_EQ(none.ends, 1) << "zero repetitions end inside the call";
}

TEST_F(CurveRoutineTest, EndlessRepeatCallsAtOnceAndKeepsGoingUntilStopped) {
  std::vector<int> calls;
  auto item = CoroutineTemplate::RepeatCoroutine(host, 0.1f, [&](int i) { calls.push_back(i); });
  EXPECT_EQ(calls, (std::vector<int>{0}));
  StepSeconds(1.05);
  // A wait may overrun by a frame, making each round at most about 0.117 s. That still fits nine
  // rounds into 1.05 s, plus the call made at the start.
  EXPECT_GE(calls.size(), 10u);
  // The last index matches the count, so no index was skipped or repeated.
  EXPECT_EQ(calls.back(), static_cast<int>(calls.size()) - 1);
  item->Stop();
  const size_t n = calls.size();
  StepSeconds(1);
  EXPECT_EQ(calls.size(), n);
}

// Chains: each link runs after the previous link's routine has ended.
class ChainTest : public CurveRoutineTest {
 protected:
  std::vector<std::string> log;
  // Passing true for head makes the link start itself; false leaves it waiting for a predecessor.
  // Each value is logged as the name plus three characters, so 0.0 from b becomes "b0.0", and the
  // end as "b end". The name is captured by value because the closures outlive this call.
  std::shared_ptr<CoroutineChainItem> Link(bool head, const std::string& name, float time = 0.1f) {
    return CoroutineTemplate::LerpCoroutine(
        host, head, time, 0.0f, 1.0f, [this, name](float v) { log.push_back(name + std::to_string(v).substr(0, 3)); },
        [this, name] { log.push_back(name + " end"); });
  }
  std::vector<std::string> Ends() const {
    std::vector<std::string> ends;
    for (const auto& l : log) {
      if (l.find(" end") != std::string::npos) ends.push_back(l);
    }
    return ends;
  }
};

TEST_F(ChainTest, LinksRunInTheOrderTheyWereStrung) {
  auto a = Link(true, "a");
  // Then returns the link it was given, so the second call strings c onto b and not onto a.
  a->Then(Link(false, "b"))->Then(Link(false, "c"));
  StepSeconds(1);
  EXPECT_EQ(Ends(), (std::vector<std::string>{"a end", "b end", "c end"}));
  // b starts only after a's end and a's (zero) interval wait.
  const auto aEnd = std::find(log.begin(), log.end(), "a end");
  const auto bFirst = std::find(log.begin(), log.end(), "b0.0");
  EXPECT_LT(aEnd, bFirst);
}

TEST_F(ChainTest, ASecondThenReplacesTheFirstLink) {
  auto a = Link(true, "a");
  auto b = a->Then(Link(false, "b"));
  // Attached to a again, so c takes the place of b. As b was created unstarted, nothing else will
  // run it and its end must be absent from the log.
  auto c = a->Then(Link(false, "c"));
  EXPECT_EQ(a->NextCoroutine(), c);
  EXPECT_EQ(c->ParrentCoroutine(), a);
  StepSeconds(1);
  EXPECT_EQ(Ends(), (std::vector<std::string>{"a end", "c end"}));
}

TEST_F(ChainTest, ASelfStartedLinkIsResumedNotRestarted) {
  std::vector<float> bValues;
  auto b = CoroutineTemplate::LerpCoroutine(host, true, 0.5f, 0.0f, 1.0f, [&](float v) { bValues.push_back(v); });
  // Twelve frames are about 0.2 s of the 0.5 s run, far enough for a restart from 0 to be told
  // apart from a resume.
  Step(12);  // b is about 40 % through
  const float before = bValues.back();
  ASSERT_GT(before, 0.3f);
  auto a = Link(true, "a", 0.2f);
  // Stringing a link that is already running pauses it until its predecessor ends.
  a->Then(b);
  const size_t stoppedAt = bValues.size();
  // Shorter than the 0.2 s that a takes, so b must not have delivered anything yet.
  StepSeconds(0.15);
  EXPECT_EQ(bValues.size(), stoppedAt) << "b waits while a runs";
  StepSeconds(1);
  ASSERT_GT(bValues.size(), stoppedAt);
  // The first value after the pause is at the index recorded when b stopped; a restart would put 0
  // there.
  EXPECT_GE(bValues[stoppedAt], before) << "b goes on from where it was, not from 0";
  EXPECT_EQ(bValues.back(), 1.0f);
}

TEST_F(ChainTest, ChainStopsWithTheRunningLinkWhenTheHostStops) {
  auto a = Link(true, "a");
  a->Then(Link(false, "b"));
  // Three frames are about 0.05 s, halfway through a, so the stop hits a running link with another
  // still waiting behind it.
  Step(3);
  // Neither end may be logged afterwards: a is cut off before its own, and b is not started by a
  // link that was stopped.
  host.StopAllRoutines();
  StepSeconds(1);
  EXPECT_TRUE(Ends().empty());
}

TEST_F(ChainTest, ChainedScaleToReadsTheScaleAtTheCall) {
  SceneObject& o = Create("scaled");
  o.transform().SetLocalScale({2, 2, 2});
  auto a = Link(true, "a");
  auto s = a->Then(CoroutineTemplate::ScaleTo(host, false, o.transform(), Vec3{4, 4, 4}, 0.2f, Axis::ALL));
  // Changed after the link was built but before it runs. The link must still start from 2; had it
  // read the scale on starting, its first frames would lie between 1 and 2 and fail the check
  // below.
  o.transform().SetLocalScale({1, 1, 1});
  Step(8);  // a has ended, the scale link has just begun from the scale read at the call
  EXPECT_GE(o.transform().localScale().x, 2.0f);
  StepSeconds(0.5);
  EXPECT_EQ(o.transform().localScale(), (Vec3{4, 4, 4}));
}

}  // namespace
