// AutoDestroy: the countdown starts at every enabling.
#include "gameplay/auto_destroy.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Checks that an object carrying AutoDestroy vanishes once its time has run, and that switching
// the object off and on restarts that time. A Ref to the object shows whether it still exists.
class AutoDestroyTest : public EngineFixture {};

TEST_F(AutoDestroyTest, RemovesItsObjectAfterTheTime) {
  SceneObject& o = Create("spark");
  o.AddComponent<AutoDestroy>();  // one second by default
  const Ref<SceneObject> ref(o);
  StepSeconds(0.9);
  EXPECT_TRUE(ref);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(AutoDestroyTest, AnObjectMadeInactiveStartsOverWhenEnabled) {
  SceneObject& o = Create("spark", false);
  o.AddComponentWith<AutoDestroy>([](AutoDestroy& a) { a.sec = 0.5f; });
  const Ref<SceneObject> ref(o);
  StepSeconds(1);
  EXPECT_TRUE(ref) << "no countdown before it is enabled";
  o.SetActive(true);
  StepSeconds(0.3);
  o.SetActive(false);
  o.SetActive(true);
  // 0.3 s ran before the switch, so this makes 0.6 s in all, more than sec = 0.5: only a restarted
  // count lets the object live on.
  StepSeconds(0.3);
  EXPECT_TRUE(ref) << "the countdown started again";
  StepSeconds(0.3);
  EXPECT_FALSE(ref);
}

}  // namespace
