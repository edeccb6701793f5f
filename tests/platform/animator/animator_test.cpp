// Animator parameters: flags, triggers, and refusing to mix the two.
#include "platform/animator/animator.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Checks the named parameters of an Animator, which are either flags or triggers. Setting a name
// for the first time decides its kind, and a later setter of the other kind leaves it unchanged.
// Flags remember when their value last changed, while triggers stay set until they are consumed or
// reset.
class AnimatorTest : public EngineFixture {
 protected:
  Animator& animator = Create("figure").AddComponent<Animator>();
};

TEST_F(AnimatorTest, FlagsKeepTheirValueAndWhenTheyChanged) {
  EXPECT_FALSE(animator.GetBool("idle")) << "unknown parameters read false";
  EXPECT_EQ(animator.Find("idle"), nullptr) << "reading makes no parameter";
  animator.SetBool("idle", true);
  StepSeconds(0.5);
  animator.SetBool("idle", true);  // no change: keeps the time of the last change
  EXPECT_TRUE(animator.GetBool("idle"));
  // The second SetBool came at 0.5 s but repeated the same value, so the time is still that of the
  // first.
  EXPECT_DOUBLE_EQ(animator.Find("idle")->changedAt, 0.0);
  animator.SetBool("idle", false);
  EXPECT_FALSE(animator.GetBool("idle"));
  EXPECT_GT(animator.Find("idle")->changedAt, 0.49);
  animator.SetBool("hoboWalk", true);
  ASSERT_EQ(animator.parameters().size(), 2u);
  EXPECT_EQ(animator.parameters()[1].name, "hoboWalk");
}

TEST_F(AnimatorTest, TriggersWaitUntilTakenOrReset) {
  animator.SetTrigger("jump");
  // IsTriggerSet only looks, so the trigger is still there for ConsumeTrigger, which clears it as
  // it reads it.
  EXPECT_TRUE(animator.IsTriggerSet("jump"));
  EXPECT_TRUE(animator.ConsumeTrigger("jump"));
  EXPECT_FALSE(animator.ConsumeTrigger("jump")) << "taken once";
  animator.SetTrigger("jump");
  animator.ResetTrigger("jump");
  EXPECT_FALSE(animator.IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, AFlagIsNoTriggerAndATriggerIsNoFlag) {
  animator.SetBool("dance", true);
  animator.SetTrigger("dance");
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"dance\" is a flag, not a trigger"));
  EXPECT_FALSE(animator.IsTriggerSet("dance"));
  animator.SetTrigger("hit");
  // Setting a flag to false under this name must not clear the waiting trigger.
  animator.SetBool("hit", false);
  EXPECT_TRUE(animator.IsTriggerSet("hit"));
  EXPECT_FALSE(animator.GetBool("hit"));
}

}  // namespace
