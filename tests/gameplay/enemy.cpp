// Enemies: the patrol between two points, and the stop when the runner reaches one.
#include "gameplay/enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/tags_manager.h"
#include "platform/physics/moving_body.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds an enemy that walks between two points four units apart, puts runners in its way and
// reads its position, facing and animator flags. Contacts are not called directly: they arise from
// the trigger boxes and moving bodies while frames are stepped.
class EnemyTest : public EngineFixture {
 protected:
  Enemy& Make(bool moving) {
    SceneObject& start = Create("Start");
    start.transform().SetPosition({-2, 0, 10});
    SceneObject& end = Create("End");
    end.transform().SetPosition({2, 0, 10});
    SceneObject& o = Create("Enemy");
    o.SetTag(TagsManager::Enemy);
    o.transform().SetPosition({-2, 0, 10});
    BoxCollider& box = o.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    o.AddComponent<MovingBody>();
    Animator& animator = o.AddComponent<Animator>();
    // Added last, because it is given the two points, the animator and the box made above.
    return o.AddComponentWith<Enemy>([&](Enemy& e) {
      e.moving = moving;
      e.startPoint = &start;
      e.endPoint = &end;
      e.animator = &animator;
      e.box = &box;
    });
  }
  // A runner standing still with its trigger at `at`, so that the enemy walks into it.
  SceneObject& Runner(Vec3 at, const std::string& tag = TagsManager::Player) {
    SceneObject& r = Create("Runner");
    r.SetTag(tag);
    r.transform().SetPosition(at);
    r.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    r.AddComponent<MovingBody>();
    return r;
  }
  static Vec3 Facing(const Enemy& e) { return e.transform().forward(); }
};

TEST_F(EnemyTest, APatrolWalksThreeSecondsEachWayFacingWhereItGoes) {
  Enemy& e = Make(true);
  Step();
  EXPECT_TRUE(e.animator->GetBool("Move"));
  EXPECT_NEAR(Facing(e).x, 1, 1e-4f);
  StepSeconds(1.5);
  // Half of the three seconds covers half of the way from -2 to 2.
  EXPECT_NEAR(e.transform().position().x, 0, 0.1f);
  StepSeconds(1.6);
  EXPECT_NEAR(Facing(e).x, -1, 1e-4f) << "turned back at the end";
  EXPECT_GT(e.transform().position().x, 1.6f);
  // About six seconds have run, which is the moment of the second turn, so only the position is
  // checked here and the facing 0.3 s later.
  StepSeconds(2.9);
  EXPECT_LT(e.transform().position().x, -1.7f);
  StepSeconds(0.3);
  EXPECT_NEAR(Facing(e).x, 1, 1e-4f) << "and again";
}

TEST_F(EnemyTest, TouchedWhileWalkingItStaysThereFacingTheRunnerAndTakesNoMoreContacts) {
  Enemy& e = Make(true);
  // 0.8 to the side of the path, so the boxes overlap in passing and the enemy has to turn aside
  // to face the runner.
  SceneObject& runner = Runner({0.5f, 0, 10.8f});  // just beside the path, reached half-way
  Step();
  // Ends when the walk flag drops; the frame limit covers an enemy that is not stopped.
  for (int frame = 0; frame < 300 && e.animator->GetBool("Move"); ++frame) Step();
  ASSERT_FALSE(e.animator->GetBool("Move")) << "the enemy reached the runner";
  const Vec3 where = e.transform().position();
  EXPECT_LT(where.x, 0.5f);
  EXPECT_TRUE(e.animator->GetBool("Idle"));
  EXPECT_FALSE(e.box->inPhysics());
  // Longer than one leg of the patrol, so a walk still running would have changed the position.
  StepSeconds(4);
  EXPECT_EQ(e.transform().position(), where) << "the patrol halted for good";
  const Vec3 toRunner = (runner.transform().position() - where).Normalized();
  // The height is left out of the direction, so only the turn about the vertical axis counts. A
  // dot product of 1 means the same direction.
  EXPECT_NEAR(Vec3::Dot(Facing(e), Vec3{toRunner.x, 0, toRunner.z}.Normalized()), 1, 1e-4f);
}

TEST_F(EnemyTest, AStandingEnemyNeverMovesButStillReacts) {
  Enemy& e = Make(false);
  // Turned away from the runner first; otherwise the facing checked below would hold without any
  // reaction.
  e.transform().SetEulerAngles({0, 180, 0});
  Runner({-2, 0, 10.8f});
  StepSeconds(2);
  EXPECT_FALSE(e.animator->GetBool("Move"));
  EXPECT_TRUE(e.animator->GetBool("Idle"));
  EXPECT_NEAR(Facing(e).z, 1, 1e-4f) << "faces the runner";
  EXPECT_EQ(e.transform().position(), (Vec3{-2, 0, 10}));
}

TEST_F(EnemyTest, ContactsWithAnythingButTheRunnerChangeNothing) {
  Enemy& e = Make(true);
  // These stand 0.6 from the path, nearer than the runner that stops the enemy at 0.8, so it is
  // the tag that makes the difference.
  for (const char* tag : {"Untagged", "Money", "Enemy", "Road"}) Runner({0, 0, 10.6f}, tag);
  StepSeconds(3.1);
  EXPECT_TRUE(e.animator->GetBool("Move"));
  EXPECT_FALSE(e.animator->GetBool("Idle"));
  EXPECT_TRUE(e.box->inPhysics());
  EXPECT_GT(e.transform().position().x, 1.6f) << "walked through to the end";
}

}  // namespace
