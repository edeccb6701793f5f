// Animation testers: Init finds the animator on the object; Play sets what each one plays.
#include "util/animation_testers.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class AnimationTestersTest : public EngineFixture {};

TEST_F(AnimationTestersTest, AnimatorTesterSetsThePlayTriggerAfterInit) {
  SceneObject& o = Create("figure");
  Animator& animator = o.AddComponent<Animator>();
  auto& tester = o.AddComponent<AnimationTester_Animator>();
  // Emptied first so that the warning found below can only come from the Play before Init.
  Log::Clear();
  tester.Play();  // before Init: nothing to play
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no animator"));
  EXPECT_FALSE(animator.IsTriggerSet("Play"));
  tester.Init();
  tester.Play();
  EXPECT_TRUE(animator.IsTriggerSet("Play"));
}

TEST_F(AnimationTestersTest, AuthoredAnimatorIsKeptByInit) {
  SceneObject& figure = Create("figure");
  Animator& authored = figure.AddComponent<Animator>();
  SceneObject& button = Create("button");
  Animator& local = button.AddComponent<Animator>();
  // The animator is assigned before Init runs. The button has an animator of its own, which Init
  // would pick up if it searched without first looking at the field; the two trigger checks tell
  // which one was used.
  auto& tester = button.AddComponentWith<AnimationTester_Animator>([&](auto& t) { t.animator = &authored; });
  tester.Init();
  tester.Play();
  EXPECT_TRUE(authored.IsTriggerSet("Play"));
  EXPECT_FALSE(local.IsTriggerSet("Play"));
}

TEST_F(AnimationTestersTest, LegacyTesterPlaysTheDefaultClip) {
  SceneObject& o = Create("figure");
  // The controller name serves as the default clip: Play sets the trigger of that same name, here
  // Wave.
  Animator& player = o.AddComponentWith<Animator>([](Animator& a) { a.controller = "Wave"; });
  auto& tester = o.AddComponent<AnimationTester_Legacy>();
  tester.Init();
  tester.Play();
  EXPECT_TRUE(player.IsTriggerSet("Wave"));

  SceneObject& bare = Create("bare");
  // This animator has no controller name, so Init finds an animator but Play has no clip to start
  // and logs a warning instead.
  bare.AddComponent<Animator>();
  auto& clipless = bare.AddComponent<AnimationTester_Legacy>();
  clipless.Init();
  Log::Clear();
  clipless.Play();
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no default clip"));
}

}  // namespace
