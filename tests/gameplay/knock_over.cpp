// KnockOver: the barrier falls forwards about the edge its body turns on and lies there, once.
#include "gameplay/knock_over.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class KnockOverTest : public EngineFixture {
 protected:
  SceneObject& barrier = Create("barrier");
  SceneObject& body = Create("body", true, &barrier.transform());
  KnockOver& knock = barrier.AddComponentWith<KnockOver>([this](KnockOver& k) { k.body = &body; });
};

TEST_F(KnockOverTest, TheBodyFallsForwardsOntoTheRoadAndStaysThere) {
  barrier.transform().SetEulerAngles({0, 90, 0});  // a barrier across a piece that runs along +X
  body.transform().SetLocalPosition({0, 0, 0.25f});
  const Vec3 top = body.transform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(top.y, 1, 1e-5f);
  knock.Fall();
  EXPECT_TRUE(knock.fallen());
  StepSeconds(knock.seconds + 0.05);
  const Vec3 lying = body.transform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(lying.y, 0, 1e-3f) << "the top is down on the road";
  EXPECT_NEAR(lying.x, top.x + 1, 1e-3f) << "and ahead, the way the runner went";
  EXPECT_TRUE(body.activeInHierarchy());
  knock.Fall();
  StepSeconds(knock.seconds + 0.05);
  EXPECT_NEAR(body.transform().TransformPoint({0, 1, 0}).y, 0, 1e-3f) << "it falls once";
}

}  // namespace
