// Balance values: the newest one registered, cleared when it goes.
#include "gameplay/interactible_objects_ballance.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Follows the shared Instance pointer through two registrations and two removals. The later
// component takes over from the earlier one, and the pointer is cleared only when the component it
// points to goes, which is why the older one is removed first.
class InteractibleObjectsBallanceTest : public EngineFixture {};

TEST_F(InteractibleObjectsBallanceTest, TheNewestReplacesTheOlder) {
  auto& first = Create("a").AddComponent<InteractibleObjectsBallance>();
  EXPECT_EQ(InteractibleObjectsBallance::Instance, &first);
  auto& second = Create("b").AddComponentWith<InteractibleObjectsBallance>([](auto& b) { b.enemyMinusVal = 0.2f; });
  EXPECT_EQ(InteractibleObjectsBallance::Instance, &second);
  EXPECT_FLOAT_EQ(InteractibleObjectsBallance::Instance->enemyMinusVal, 0.2f) << "used as authored, sign and all";
  Destroy(first.object());
  Step();
  EXPECT_EQ(InteractibleObjectsBallance::Instance, &second) << "an older one going leaves the newest";
  Destroy(second.object());
  Step();
  EXPECT_EQ(InteractibleObjectsBallance::Instance, nullptr);
}

}  // namespace
