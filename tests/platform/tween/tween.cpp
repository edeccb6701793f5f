// Tween kinds: fill amount, scale, punches, rotation shakes and relative turns, played by the
// engine after the routines.
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

// Plays tweens on a running engine and checks the values they leave on an image or a transform
// frame by frame. A test starts tweens, lets time pass with Step or StepSeconds, and then reads
// the target, because a tween writes nothing until a frame has run. Sixty frames make a second, so
// a tween of 0.5 s lands on its 30th frame. The fixture supplies one target object and a counter
// that the Done callbacks raise.
class TweenTest : public EngineFixture {
 protected:
  SceneObject& target = Create("target");
  // Bound from target, so it has to stay declared below it: members are initialised in order of
  // declaration.
  Transform& t = target.transform();
  int completions = 0;
  std::function<void()> Done() {
    return [this] { ++completions; };
  }
};

// Signed change of a yaw read in [0, 360), taken the short way round.
float YawStep(float before, float after) {
  // Brings the difference into (-180, 180]: from 350 to 10 gives -340, then +20. The answer is
  // right only while one frame turns less than half a circle.
  float d = after - before;
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  return d;
}

TEST_F(TweenTest, FillAmountStartsFromTheValueAtItsStartAndEndsExactly) {
  Image& image = Create("meter").AddComponent<Image>();
  image.fillAmount = 0.1f;
  Tween::FillAmount(image, 0.7f, 0.5f).OnComplete(Done());
  image.fillAmount = 0.2f;  // read when the tween starts, at its first update
  EXPECT_EQ(image.fillAmount, 0.2f);
  // 15 frames are 0.25 s, half of the tween, so 0.2 + 0.5 * 0.75 = 0.575 is due. A start read at
  // creation would give 0.1 + 0.6 * 0.75 = 0.55, well outside the tolerance.
  Step(15);
  // The default ease, OutQuad, is three quarters of the way at half time.
  EXPECT_NEAR(image.fillAmount, 0.2f + 0.5f * 0.75f, 2e-3f);
  Step(15);
  EXPECT_EQ(image.fillAmount, 0.7f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensMoveFirstInTheFrameAfterTheyWereCreated) {
  Tween::LocalScale(t, Vec3{3, 3, 3}, 1.0f).SetEase(Ease::Linear);
  EXPECT_EQ(t.localScale(), Vec3::One());
  Step();
  // One linear frame of the way from 1 to 3: 1 + 2 / 60, about 1.033.
  EXPECT_NEAR(t.localScale().x, 1 + 2 * kFrame, 1e-5f);
}

struct PunchCase {
  const char* name;
  float elasticity;
  bool position;
};

TEST_F(TweenTest, PunchesShakeAroundTheStartAndEndExactlyThere) {
  const PunchCase cases[] = {{"scale elastic", 1.0f, false}, {"scale stiff", 0.0f, false},
                             {"position elastic", 1.0f, true}};
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Create("punched");
    Transform& p = o.transform();
    const Vec3 start{1.5f, 0.75f, 2.0f};
    if (c.position) {
      p.SetLocalPosition(start);
      Tween::PunchPosition(p, Vec3{1, 0, 0}, 0.5f, 6, c.elasticity).OnComplete(Done());
    } else {
      p.SetLocalScale(start);
      Tween::PunchScale(p, Vec3{1, 0, 0}, 0.5f, 6, c.elasticity).OnComplete(Done());
    }
    auto read = [&] { return c.position ? p.localPosition() : p.localScale(); };
    float lo = start.x, hi = start.x;
    // 0.5 s is 30 frames, so 29 steps watch the punch while it still swings and leave the landing
    // for the checks below.
    for (int i = 0; i < 29; ++i) {
      Step();
      lo = std::min(lo, read().x);
      hi = std::max(hi, read().x);
      // The punch has only an x part, so y must not change by a single bit.
      EXPECT_EQ(read().y, start.y);
    }
    EXPECT_GT(hi, start.x + 0.5f);
    if (c.elasticity > 0) {
      EXPECT_LT(lo, start.x - 0.2f);
    } else {
      EXPECT_GE(lo, start.x);
    }
    // The fixture's counter is shared by the cases, so it restarts here; the check then also shows
    // that nothing completed twice in the last two frames.
    completions = 0;
    Step(2);
    EXPECT_EQ(read(), start);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, RotationShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
  t.SetLocalEulerAngles({0, 40, 0});
  const Quat start = t.localRotation();
  int updates = 0;
  std::vector<float> swings;
  Tween::ShakeRotation(t, 1.0f, Vec3{0, 0, 30}, 12, 90, true)
      .SetEase(Ease::Linear)
      .OnUpdate([&] {
        ++updates;
        // Undoing the start rotation first leaves just the shake's own turn, so the initial yaw of
        // 40 does not mix into the angles.
        const Vec3 offset = (Quat::Inverse(start) * t.localRotation()).EulerAngles();
        // Euler angles come back in [0, 360); 350 becomes -10, which gives each swing its sign.
        const float z = offset.z > 180 ? offset.z - 360 : offset.z;
        swings.push_back(z);
        // Distance to zero on the circle: a reading of 359.995 counts as 0.005.
        EXPECT_NEAR(std::min(offset.x, 360 - offset.x), 0, 1e-2f);
        EXPECT_NEAR(std::min(offset.y, 360 - offset.y), 0, 1e-2f);
      })
      .OnComplete(Done());
  StepSeconds(1.1);
  EXPECT_NEAR(updates, 60, 1) << "one update per frame";
  EXPECT_EQ(completions, 1);
  auto peak = [&](size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(swings[i]));
    return m;
  };
  EXPECT_LE(peak(0, swings.size()), 30.01f);
  EXPECT_GT(peak(0, 15), 10.0f);
  EXPECT_LT(peak(45, 60), peak(0, 15)) << "the swings fade out";
  // Compared by component, so the rotation has to come back with the same signs too, though a
  // negated quaternion would describe the same turn.
  const Quat end = t.localRotation();
  EXPECT_FLOAT_EQ(end.x, start.x);
  EXPECT_FLOAT_EQ(end.y, start.y);
  EXPECT_FLOAT_EQ(end.z, start.z);
  EXPECT_FLOAT_EQ(end.w, start.w);
}

TEST_F(TweenTest, ShakeWithoutRandomnessSwingsSideToSideAtFullStrength) {
  std::vector<float> z;
  Tween::ShakeRotation(t, 0.5f, Vec3{0, 0, 20}, 5, 0, false).SetEase(Ease::Linear).OnUpdate([&] {
    const float a = t.localEulerAngles().z;
    z.push_back(a > 180 ? a - 360 : a);
  });
  StepSeconds(0.6);
  const float hi = *std::max_element(z.begin(), z.end());
  const float lo = *std::min_element(z.begin(), z.end());
  EXPECT_NEAR(hi, 20, 0.5f);
  EXPECT_NEAR(lo, -20, 0.5f);
}

TEST_F(TweenTest, RotateBySevenHundredTwentyTurnsTwice) {
  Tween::RotateBy(t, Vec3{0, 720, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Done());
  float turned = 0, yaw = t.localEulerAngles().y;
  // One frame more than the 60 the tween lasts. Each frame turns 12 degrees, far below the half
  // circle that YawStep can tell apart.
  for (int i = 0; i < 61; ++i) {
    Step();
    const float now = t.localEulerAngles().y;
    turned += YawStep(yaw, now);
    yaw = now;
  }
  // The yaw itself ends where it began, so only the summed steps can tell two turns from none.
  EXPECT_NEAR(turned, 720, 0.05f);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(Quat::Angle(t.localRotation(), Quat::Identity()), 0, 0.05f);
}

TEST_F(TweenTest, RotateByTweensOnOneObjectAddUp) {
  t.SetLocalEulerAngles({0, 10, 0});
  Tween::RotateBy(t, Vec3{0, 90, 0}, 0.5f);
  Tween::RotateBy(t, Vec3{0, 45, 0}, 0.3f).SetEase(Ease::InOutBack);
  // The shorter tween ends first and its turn must survive the longer one: 10 + 90 + 45 = 145. If
  // each wrote an absolute angle, the longer would end at 100.
  StepSeconds(0.6);
  EXPECT_NEAR(t.localEulerAngles().y, 145, 0.05f);
}

}  // namespace
