// Rays: two degrees about their own forward axis per physics step.
#include "gameplay/rays.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Counts physics steps with a component on the same object as the rays, so the turn can be
// compared with the steps that really ran.
class Steps : public Component {
 public:
  int count = 0;
  void OnPhysicsStep() override { ++count; }
};

class RaysTest : public EngineFixture {};

TEST_F(RaysTest, TurnTwoDegreesAboutTheirOwnForwardAxisEachStep) {
  SceneObject& o = Create("Rays");
  o.transform().SetEulerAngles({0, 90, 0});  // facing +X
  o.AddComponent<Rays>();
  Steps& steps = o.AddComponent<Steps>();
  Step(2);
  // Forty-five further steps of two degrees make 90, so the later up vector is perpendicular to
  // the one saved here and their dot product is 0.
  const int before = steps.count;
  const Vec3 up = o.transform().up();
  while (steps.count < before + 45) Step();
  // Stops before the angle checks if a single Step ran several physics steps and overshot the
  // target.
  ASSERT_EQ(steps.count, before + 45);
  EXPECT_NEAR(Vec3::Dot(o.transform().forward(), Vec3::Right()), 1, 1e-4f) << "the axis stays";
  EXPECT_NEAR(Vec3::Dot(o.transform().up(), up), 0, 1e-3f) << "90 degrees in 45 steps";
}

}  // namespace
