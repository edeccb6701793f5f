// Rotating decorations: one turn, or turns forever.
#include "gameplay/object_rotate_control.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class ObjectRotateControlTest : public EngineFixture {
 protected:
  SceneObject& Rotator(bool loop) {
    SceneObject& o = Create("Rotator");
    o.AddComponentWith<ObjectRotateControl>([loop](ObjectRotateControl& r) {
      r._isLoop = loop;
      r._rotateValue = {0, 90, 0};
      r._rotateSpeed = 1;
    });
    return o;
  }
};

TEST_F(ObjectRotateControlTest, OnceStopsAfterOneTurnAndLoopKeepsTurning) {
  SceneObject& once = Rotator(false);
  SceneObject& forever = Rotator(true);
  StepSeconds(2.5);
  EXPECT_NEAR(once.transform().forward().x, 1, 1e-3f) << "a quarter turn, then still";
  // Each loop starts again from the beginning (seamless for whole turns): half of the third
  // loop is 45 degrees.
  const Vec3 f = forever.transform().forward();
  EXPECT_NEAR(f.x, 0.7071f, 0.02f);
  EXPECT_NEAR(f.z, 0.7071f, 0.02f);
}

}  // namespace
