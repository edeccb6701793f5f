// The parallax tilt from the gyroscope's rotation rate.
#include "gameplay/camera_parallax.h"

#include <gtest/gtest.h>

#include "platform/input/gyroscope.h"
#include "tests/support/engine_fixture.h"

namespace {

// Reports rotation rates to the gyroscope and reads the tilt they build up: pitch on the camera
// itself, yaw on its parent. A reported rate stays in force until the next report, so the number
// of frames stepped decides the tilt. The gyroscope is shared state, hence the reset in the
// destructor.
class CameraParallaxTest : public EngineFixture {
 protected:
  CameraParallaxTest() {
    parent = &Create("Camera Parent");
    camera = &Create("Camera", true, &parent->transform());
    camera->AddComponentWith<CameraParallax>([this](CameraParallax& p) { p.m_CameraParent = parent; });
  }
  ~CameraParallaxTest() override {
    Gyroscope::ReportNone();
    Gyroscope::SetEnabled(false);
  }
  // Brings an angle read as 0 to 360 into the signed range: 357 becomes -3, which can be compared
  // with the limits.
  static float Angle(float a) { return a > 180 ? a - 360 : a; }
  float Pitch() const { return Angle(camera->transform().localEulerAngles().x); }
  float Yaw() const { return Angle(parent->transform().localEulerAngles().y); }

  SceneObject* parent = nullptr;
  SceneObject* camera = nullptr;
};

TEST_F(CameraParallaxTest, WithoutAGyroscopeNothingTilts) {
  Step(60);
  EXPECT_TRUE(Gyroscope::Enabled()) << "enabled before the first frame";
  EXPECT_FLOAT_EQ(Pitch(), 0);
  EXPECT_FLOAT_EQ(Yaw(), 0);
}

TEST_F(CameraParallaxTest, TurningTiltsWithinThreeDegreesAndStillnessKeepsTheTilt) {
  Step();
  Gyroscope::Report({0.3f, -0.3f, 0});  // radians per second
  Step(6);  // 0.1 s: -(0.3 * 5 * 0.1) = -0.15 degrees about x, +0.15 about y
  EXPECT_NEAR(Pitch(), -0.15f, 0.01f);
  EXPECT_NEAR(Yaw(), 0.15f, 0.01f);
  // Five more seconds at 1.5 degrees per second would add 7.5 degrees, so the limit of 3 must cut
  // in.
  Step(300);
  EXPECT_NEAR(Pitch(), -3, 1e-3f) << "at the range limit";
  EXPECT_NEAR(Yaw(), 3, 1e-3f);
  Gyroscope::Report({0, 0, 0});
  Step(60);
  EXPECT_NEAR(Pitch(), -3, 1e-3f) << "held still: stays";
  EXPECT_NEAR(Yaw(), 3, 1e-3f);
  Gyroscope::Report({-2, 2, 0});
  // At 10 degrees per second the 6 degrees between the limits take 0.6 s, well within these two
  // seconds.
  Step(120);
  EXPECT_NEAR(Pitch(), 3, 1e-3f) << "turned back to the other limit";
  EXPECT_NEAR(Yaw(), -3, 1e-3f);
}

}  // namespace
