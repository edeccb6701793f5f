// Utils: start and end values of the tween routines, curves, clocks, the back-and-forth scale,
// and how routines end with their host or their target.
#include "util/utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

// The tween helpers start routines on a host component, and the tests step the engine's frames and
// read the transform, image or callback count afterwards. The host and the target are separate
// objects, so either can be stopped or destroyed while the other lives on. The fixture holds both
// together with a call counter, which tests running several cases reset before each one. Frames
// last a sixtieth of a second, so 15 steps are a quarter of a second.
class Host : public Component {};

class UtilsTest : public EngineFixture {
 protected:
  Host& host = Create("host").AddComponent<Host>();
  SceneObject& target = Create("target");
  Transform& t = target.transform();
  int calls = 0;
  // Each callback made here raises the same counter, so a test that starts two tweens sees the sum
  // of their calls.
  Utils::Callback Count() {
    return [this] { ++calls; };
  }
};

// For values that pass through interpolation or rotation; end values that are written directly are
// compared exactly instead.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Start and end values for one overload of each family: the first step runs inside the call,
// and the last write is the end value itself (0.1 + (0.7 - 0.1) * 1 is not 0.7 in floats).
TEST_F(UtilsTest, CallsReturnAtTheStartAndEndExactlyOnTheEndValue) {
  const Vec3 a{0.1f, 0.2f, 0.3f}, b{0.7f, -1.9f, 3.3f};
  const Curve ends = Curve::Linear(0, 0.25f, 1, 0.8f);  // starts at 0.25, never reaches 1
  Image& image = Create("image").AddComponent<Image>();
  RectTransform& rect = Create("rect").AddComponent<RectTransform>();
  struct Case {
    std::string name;
    std::function<void()> start;
    std::function<Vec3()> read;
    Vec3 first, last;
  };
  // The curve begins at 0.25, so its first write is already a quarter of the way: x is 0.1 + 0.6 *
  // 0.25 = 0.25.
  const Vec3 quarter = a + (b - a) * 0.25f;
  auto scale = [this] { return t.localScale(); };
  auto position = [this] { return t.position(); };
  auto local = [this] { return t.localPosition(); };
  auto color = [&image] { return Vec3{image.color.r, image.color.g, image.color.b}; };
  const std::vector<Case> cases = {
      {"scale", [&] { Utils::ScaleObject(host, t, a, b, 0.5f, Count()); }, scale, a, b},
      {"scale curve", [&] { Utils::ScaleObject(host, t, a, b, 0.5f, ends, Count()); }, scale, quarter, b},
      {"scale rect", [&] { Utils::ScaleObject(host, rect, a, b, 0.5f, Count()); },
       [&rect] { return rect.transform().localScale(); }, a, b},
      {"move", [&] { Utils::MoveToTarget(host, t, a, b, 0.5f, Count()); }, position, a, b},
      {"move curve", [&] { Utils::MoveToTarget(host, t, a, b, 0.5f, ends, Count()); }, position, quarter, b},
      {"move local", [&] { Utils::MoveToTargetLocal(host, t, a, b, 0.5f, Count()); }, local, a, b},
      {"colour", [&] { Utils::ColorChange(host, image, Color(0.1f, 0.2f, 0.3f), Color(0.7f, 0.9f, 0.3f), 0.5f,
                                          Count()); },
       color, a, {0.7f, 0.9f, 0.3f}},
  };
  // The cases share one transform, so each tween has to finish before the next begins. At 0.25 s
  // of 0.5 s no callback may have come; at 0.55 s exactly one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    c.start();
    EXPECT_EQ(c.read(), c.first);
    StepSeconds(0.25);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.3);
    EXPECT_EQ(c.read(), c.last);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(UtilsTest, TheCallbackSeesTheEndValueEvenWhenTheCurveStopsShort) {
  // The curve alone would stop at 1 + 2 * 0.8 = 2.6. Seeing 3 in the callback proves that the end
  // value is written before the callback runs.
  const Curve shortOfOne = Curve::Linear(0, 0, 1, 0.8f);
  Vec3 seen{};
  Utils::ScaleObject(host, t, Vec3::One(), Vec3{3, 3, 3}, 0.2f, shortOfOne, [&] { seen = t.localScale(); });
  StepSeconds(0.3);
  EXPECT_EQ(seen, (Vec3{3, 3, 3}));
}

TEST_F(UtilsTest, CurvesLeavingZeroToOneAreClamped) {
  Curve wild;
  wild.AddKey(0, 0);
  // Unclamped, this key would put x at 25 and the next one at -15, both outside the 0 to 10 path.
  wild.AddKey(0.3f, 2.5f);
  wild.AddKey(0.7f, -1.5f);
  wild.AddKey(1, 1);
  Utils::MoveToTarget(host, t, Vec3{0, 0, 0}, Vec3{10, 0, 0}, 1.0f, wild);
  bool hitTop = false, hitBottom = false;
  // 70 frames cover the whole second of the move and a little more.
  for (int i = 0; i < 70; ++i) {
    Step();
    const float x = t.position().x;
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 10.0f);
    hitTop |= x == 10.0f;
    // The move starts at 0, so the first frames do not count as a cut at the bottom.
    hitBottom |= x == 0.0f && i > 5;
  }
  EXPECT_TRUE(hitTop && hitBottom) << "the curve should have been cut at both ends";
}

// Moves between two transforms read the endpoints once, at the call; without a curve they are
// linear.
TEST_F(UtilsTest, EndpointTransformsAreReadOnceAndMissingCurveIsLinear) {
  SceneObject& p1 = Create("p1");
  SceneObject& p2 = Create("p2");
  SceneObject& other = Create("other");
  p1.transform().SetPosition({0, 0, 0});
  p2.transform().SetPosition({4, 8, 0});
  // One call passes a null curve and the other uses the overload without one; both have to give
  // the same linear path.
  Utils::MoveToTarget(host, t, p1.transform(), p2.transform(), 1.0f, nullptr, Count());
  Utils::MoveToTarget(host, other.transform(), p1.transform(), p2.transform(), 1.0f, Count());
  // Moving the endpoints after the call would bend both paths if they were read again on later
  // frames.
  p1.transform().SetPosition({-50, 0, 0});
  p2.transform().SetPosition({50, 50, 50});
  Step(15);  // a quarter of the way
  // 15 of 60 frames along the way to (4, 8, 0) is (1, 2, 0).
  ExpectNear(t.position(), {1, 2, 0});
  ExpectNear(other.transform().position(), {1, 2, 0});
  StepSeconds(1);
  EXPECT_EQ(t.position(), (Vec3{4, 8, 0}));
  EXPECT_EQ(other.transform().position(), (Vec3{4, 8, 0}));
  EXPECT_EQ(calls, 2);
}

TEST_F(UtilsTest, EulerAnglesInterpolateAsPlainNumbers) {
  Utils::RotateToTarget(host, t, Vec3{0, 0, 0}, Vec3{0, 270, 0}, 1.0f);
  Step(30);
  // Halfway from 0 to 270 as numbers is 135; turning the short way round would show 315 here.
  ExpectNear(t.localEulerAngles(), {0, 135, 0}, 1e-2f);
  StepSeconds(1);
  ExpectNear(t.localEulerAngles(), {0, 270, 0}, 1e-3f);
}

// The start value is still written inside the call, even with no time to fill; the end value and
// the callback wait for the next frame.
TEST_F(UtilsTest, TimeZeroEndsAtTheFirstFrameAfterTheCall) {
  Vec3 seen{};
  Utils::ScaleObject(host, t, Vec3::One(), Vec3{2, 2, 2}, 0.0f, [&] { seen = t.localScale(); ++calls; });
  EXPECT_EQ(t.localScale(), Vec3::One());
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (Vec3{2, 2, 2}));
}

TEST_F(UtilsTest, RotationsAndMovesRunOnTheUnscaledClockScalesOnTheGameClock) {
  SceneObject& spun = Create("spun");
  // This stops the game clock while frames keep coming, so a tween that still advances must be
  // using the unscaled clock.
  Time::SetScale(0);
  Utils::RotateToTarget(host, spun.transform(), Vec3{}, Vec3{0, 90, 0}, 0.5f, Count());
  Utils::ScaleObject(host, t, Vec3::One(), Vec3{2, 2, 2}, 0.5f, Count());
  StepSeconds(0.6);
  // The single call is the rotation's; the scale tween is still waiting at its start value.
  EXPECT_EQ(calls, 1);
  ExpectNear(spun.transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
  EXPECT_EQ(t.localScale(), Vec3::One());
  // The scale is set through a static call rather than on this test's objects, so it is put back.
  Time::SetScale(1);
}

TEST_F(UtilsTest, WaitCallsBackAfterTheGameTime) {
  Utils::WaitForSecondsCourotine(host, 0.5f, Count());
  // 0.45 s is just short of the wait and the next 0.1 s goes past it.
  StepSeconds(0.45);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1);
  EXPECT_EQ(calls, 1);
}

// Runs of equal values in the recorded frames, for the back-and-forth pattern.
std::vector<std::pair<float, int>> Runs(const std::vector<float>& values) {
  // For example 1, 1, 1.5, 2 becomes (1, 2), (1.5, 1), (2, 1). Exact comparison works because a
  // repeated end value is the same float.
  std::vector<std::pair<float, int>> runs;
  for (float v : values) {
    if (!runs.empty() && runs.back().first == v) {
      ++runs.back().second;
    } else {
      runs.push_back({v, 1});
    }
  }
  return runs;
}

TEST_F(UtilsTest, BackAndForthShowsFromTwiceAtTheBottomAndToOnceAtTheTop) {
  Utils::ScaleObject(host, t, Vec3::One(), Vec3{2, 2, 2}, 0.09f, true);
  // The first write happens inside the call, so it is recorded before any frame is stepped.
  std::vector<float> frames{t.localScale().x};
  for (int i = 0; i < 60; ++i) {
    Step();
    frames.push_back(t.localScale().x);
  }
  const auto runs = Runs(frames);
  int tops = 0, bottoms = 0;
  // The first and last runs are skipped because the recording may have cut them short.
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    if (runs[i].first == 2.0f) {
      EXPECT_EQ(runs[i].second, 1) << "run " << i;
      ++tops;
    }
    if (runs[i].first == 1.0f) {
      EXPECT_EQ(runs[i].second, 2) << "run " << i;
      ++bottoms;
    }
  }
  // These minimums make sure that the checks in the loop really met several turns at both ends.
  EXPECT_GE(tops, 4);
  EXPECT_GE(bottoms, 3);
  host.StopAllRoutines();
  // Stopping leaves the scale wherever it was, without jumping to either end.
  const Vec3 stopped = t.localScale();
  Step(10);
  EXPECT_EQ(t.localScale(), stopped);
}

// Without the loop flag the back-and-forth scale plays one up-and-down pulse and ends at `from`.
TEST_F(UtilsTest, BackAndForthWithoutLoopPlaysOnePulse) {
  const Curve linear = Curve::Linear(0, 0, 1, 1);
  Utils::ScaleObject(host, t, Vec3::One(), Vec3{2, 2, 2}, 0.1f, linear, false);
  float highest = 0;
  // 30 frames are half a second, enough for the way up and the way back at 0.1 s each.
  for (int i = 0; i < 30; ++i) {
    Step();
    highest = std::max(highest, t.localScale().x);
  }
  EXPECT_EQ(highest, 2.0f);
  EXPECT_EQ(t.localScale(), Vec3::One());
}

// A colour passed by value belongs to the routine: nothing else changes, the callback comes at
// the end.
TEST_F(UtilsTest, ColourValueOverloadCallsBackAtTheEnd) {
  Utils::ColorChange(host, Color::White(), Color::Black(), Color::Red(), 0.2f, Count());
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.15);
  EXPECT_EQ(calls, 1);
}

// The `local` flag picks local or world space.
TEST_F(UtilsTest, LocalFlagPicksLocalOrWorldPosition) {
  SceneObject& parent = Create("parent");
  // The offset parent makes the two spaces differ: local x 1 is world x 11, while world x 1 is
  // local x -9.
  parent.transform().SetPosition({10, 0, 0});
  SceneObject& a = Create("a", true, &parent.transform());
  SceneObject& b = Create("b", true, &parent.transform());
  Utils::MoveToTarget(host, true, a.transform(), Vec3{}, Vec3{1, 0, 0}, 0.1f);
  Utils::MoveToTarget(host, false, b.transform(), Vec3{}, Vec3{1, 0, 0}, 0.1f);
  StepSeconds(0.2);
  EXPECT_EQ(a.transform().localPosition(), (Vec3{1, 0, 0}));
  ExpectNear(b.transform().position(), {1, 0, 0});
}

TEST_F(UtilsTest, RoutineStoppedWithItsHostWritesNoEndValue) {
  struct Stop {
    const char* name;
    std::function<void(Host&)> stop;
  };
  const Stop stops[] = {
      {"stopped", [](Host& h) { h.StopAllRoutines(); }},
      {"disabled", [](Host& h) { h.SetEnabled(false); }},
      {"destroyed", [](Host& h) { Destroy(h); }},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.name);
    // Each case needs a new host, since the one before may be disabled or destroyed.
    Host& h = Create("h").AddComponent<Host>();
    calls = 0;
    Utils::MoveToTarget(h, t, Vec3{}, Vec3{10, 0, 0}, 0.5f, Count());
    // 10 of 30 frames bring the target about a third of the way, so a written end value would be a
    // clear jump.
    Step(10);
    s.stop(h);
    // Destroying takes effect only with the frame, so the resting position is read after one more
    // step.
    Step();
    const Vec3 where = t.position();
    StepSeconds(1);
    EXPECT_EQ(t.position(), where);
    EXPECT_LT(where.x, 10.0f);
    EXPECT_EQ(calls, 0);
  }
}

// The host stays alive and enabled throughout, so only the loss of the target can end these
// routines. Both a transform and an image are covered, and neither may report completion.
TEST_F(UtilsTest, RoutineWhoseTargetIsDestroyedEndsQuietly) {
  SceneObject& doomed = Create("doomed");
  Image& image = Create("image").AddComponent<Image>();
  Utils::ScaleObject(host, doomed.transform(), Vec3::One(), Vec3{2, 2, 2}, 0.5f, Count());
  Utils::ColorChange(host, image, Color::Black(), Color::White(), 0.5f, Count());
  Step(5);
  Destroy(doomed);
  Destroy(image.object());
  StepSeconds(1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
