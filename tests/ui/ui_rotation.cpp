// The shaking widget: an in-plane shake from Play to Stop.
#include "ui/ui_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine_fixture.h"

namespace {

class UIRotationTest : public EngineFixture {
 protected:
  UIRotation& Widget() {
    return Create("Status").AddComponentWith<UIRotation>([](UIRotation& r) {
      r.duration = 0.5f;
      r.angle = 20;
    });
  }
  // Euler angles may come back as 0 to 360, so a small tilt to the negative side reads as nearly a
  // full turn. Angles over 180 are folded back: 350 becomes -10, which lets the tests compare
  // magnitudes.
  static float Tilt(const UIRotation& r) {
    const float z = r.transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(UIRotationTest, TheShakeTiltsOnlyInThePlaneAndKeepsGoing) {
  UIRotation& r = Widget();
  r.Play();
  float most = 0;
  for (int i = 0; i < 240; ++i) {  // four seconds: many loops
    Step();
    const Vec3 e = r.transform().localEulerAngles();
    // The remainder is the distance to the nearest full turn, so 359.9999 counts as almost 0 just
    // as 0.0001 does.
    ASSERT_NEAR(std::fabs(std::remainder(e.x, 360.0f)), 0, 1e-3f) << i;
    ASSERT_NEAR(std::fabs(std::remainder(e.y, 360.0f)), 0, 1e-3f) << i;
    most = std::max(most, std::fabs(Tilt(r)));
  }
  // Without a lower bound, a widget that stood still would pass the other checks.
  EXPECT_GT(most, 1.0f);
  EXPECT_LE(most, 20.0f + 1e-3f);
  EXPECT_TRUE(r.m_ScaleSequence.IsActive()) << "endless";
}

TEST_F(UIRotationTest, StopLeavesTheWidgetStraightWhereverTheShakeWas) {
  for (const int frames : {1, 7, 20, 33}) {
    UIRotation& r = Widget();
    // A scale other than 1 shows that Stop resets the scale as well as the tilt.
    r.transform().SetLocalScale({1.3f, 1.3f, 1});
    r.Play();
    // The different frame counts stop the shake at different phases, so a straight widget cannot
    // be the luck of one moment.
    Step(frames);
    r.Stop();
    EXPECT_EQ(r.transform().localScale(), (Vec3{1, 1, 1})) << frames;
    EXPECT_NEAR(Tilt(r), 0, 1e-4f) << frames;
    Step(30);
    EXPECT_NEAR(Tilt(r), 0, 1e-4f) << "nothing shakes on after Stop, " << frames;
  }
}

TEST_F(UIRotationTest, APlayOverARunningShakeIsStillStoppedByOneStop) {
  UIRotation& r = Widget();
  r.Play();
  Step(10);
  // The first shake must not survive this call: Stop would end only the newer one, and the older
  // would go on tilting the widget during the last 30 frames.
  r.Play();
  Step(10);
  r.Stop();
  Step(30);
  EXPECT_NEAR(Tilt(r), 0, 1e-4f);
}

}  // namespace
