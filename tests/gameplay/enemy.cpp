// Enemies: the patrol between two points, and the stop when the runner reaches one.
#include "gameplay/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/tags_manager.h"
#include "platform/core/vicinity.h"
#include "platform/physics/moving_body.h"
#include "util/utils.h"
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

namespace {

// Far from every place an enemy waits; when its patrol comes near, it stands and faces exactly
// as an enemy that walked all along, through any number of legs and with uneven frame steps.
class WaitingEnemyTest : public EngineFixture {
 protected:
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 walkPosition;  // where the enemy says it stands by its walk
  };
  static constexpr double kSteps[] = {1.0 / 60, 1.0 / 30, 1.0 / 45, 1.0 / 60, 1.0 / 90};

  // The patrol's ends and the enemy, which stands off its patrol until its first frame.
  // All of them on a piece of road that is turned and moved, as in a level.
  template <class Walker>
  SceneObject& Patrol(Walker*& walker) {
    SceneObject& piece = Create("Piece");
    piece.transform().SetPosition({40.25f, 0, -17.5f});
    piece.transform().SetEulerAngles({0, 73, 0});
    SceneObject& start = Create("Start");
    start.transform().SetParent(&piece.transform(), false);
    start.transform().SetPosition({-2.3f, 0.1f, 30.7f});
    SceneObject& end = Create("End");
    end.transform().SetParent(&piece.transform(), false);
    end.transform().SetPosition({3.1f, 0.1f, 33.9f});
    SceneObject& o = Create("Enemy");
    o.transform().SetParent(&piece.transform(), false);
    o.SetTag(TagsManager::Enemy);
    o.transform().SetPosition({0.5f, 0.1f, 29});
    o.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    o.AddComponent<MovingBody>();
    walker = &o.AddComponentWith<Walker>([&](Walker& e) {
      e.moving = true;
      e.startPoint = &start;
      e.endPoint = &end;
    });
    return o;
  }

  // Plays an enemy for `frames` frames. With `nearFrom` >= 0 a place stands far away until that
  // frame and beside the patrol from then on; with `disableAt` >= 0 the enemy is switched off then.
  Pose Play(int frames, int nearFrom, int disableAt = -1) {
    engine.reset();
    engine = std::make_unique<Engine>();
    Enemy* enemy = nullptr;
    SceneObject& o = Patrol(enemy);
    SceneObject* place = nullptr;
    if (nearFrom >= 0) {
      place = &Create("place");
      place->transform().SetPosition({0, 0, 5000});
      place->AddComponentWith<VicinityCentre>([](VicinityCentre& c) { c.radius = 10; });
    }
    for (int f = 0; f < frames; ++f) {
      if (place && f == nearFrom) place->transform().SetPosition({12, 0, 32});
      if (f == disableAt) o.SetActive(false);
      engine->Frame(kSteps[f % 5]);
    }
    const Vec3 walkPosition = enemy->WalkPosition();
    return {o.transform().position(), o.transform().rotation(), walkPosition};
  }

  static void ExpectSame(const Pose& a, const Pose& b) {
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.position.z, b.position.z);
    EXPECT_EQ(a.rotation.x, b.rotation.x);
    EXPECT_EQ(a.rotation.y, b.rotation.y);
    EXPECT_EQ(a.rotation.z, b.rotation.z);
    EXPECT_EQ(a.rotation.w, b.rotation.w);
  }
};

// The walk as timed moves on the enemy itself would make it: each leg a move of its own from
// one end to the other, the next one started from the end of the last, turning at each end.
class TimedMovesEnemy : public Component {
 public:
  bool moving = false;
  Ref<SceneObject> startPoint, endPoint;
  void OnFirstFrame() override { Out(); }

 private:
  void Out() {
    Face(endPoint->transform().position());
    Utils::MoveToTarget(*this, transform(), startPoint->transform(), endPoint->transform(), 3, [this] { Back(); });
  }
  void Back() {
    Face(startPoint->transform().position());
    Utils::MoveToTarget(*this, transform(), endPoint->transform(), startPoint->transform(), 3, [this] { Out(); });
  }
  void Face(Vec3 target) {
    const Vec3 p = transform().position();
    if ((Vec3{target.x - p.x, 0, target.z - p.z}).LengthSquared() < 1e-8f) return;
    transform().LookAt({target.x, p.y, target.z});
  }
};

TEST_F(WaitingEnemyTest, FarFromEveryPlaceAnEnemyStaysWhereItStarted) {
  const Pose waited = Play(500, 10000);
  EXPECT_NEAR(waited.position.x, -2.3f, 1e-4f);
  EXPECT_NEAR(waited.position.z, 30.7f, 1e-4f);
}

TEST_F(WaitingEnemyTest, WatchedFromAfarItSaysExactlyWhereItWouldStand) {
  // Frame counts at which the walk is away from its start, where a far enemy waits.
  for (int frames : {2, 200, 700, 937}) {
    SCOPED_TRACE(testing::Message() << frames << " frames");
    const Pose always = Play(frames, -1), waited = Play(frames, 10000);
    EXPECT_EQ(always.walkPosition, always.position);
    EXPECT_EQ(waited.walkPosition, always.position);
    EXPECT_NE(waited.position, always.position) << "it waited";
  }
}

TEST_F(WaitingEnemyTest, BroughtUpToDateWhileFarItStandsWhereItWouldStand) {
  for (int frames : {200, 937}) {
    const Pose always = Play(frames, -1);
    Play(frames, 10000);
    Enemy* enemy = engine->FindComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    enemy->BringUpToDate();
    ExpectSame({enemy->transform().position(), enemy->transform().rotation(), {}}, {always.position, always.rotation, {}});
  }
}

TEST_F(WaitingEnemyTest, WalksExactlyAsTimedMovesOnTheEnemyWould) {
  for (int frames : {1, 2, 200, 901, 937}) {
    SCOPED_TRACE(testing::Message() << frames << " frames");
    const Pose enemy = Play(frames, -1);
    engine.reset();
    engine = std::make_unique<Engine>();
    TimedMovesEnemy* timed = nullptr;
    SceneObject& o = Patrol(timed);
    for (int f = 0; f < frames; ++f) engine->Frame(kSteps[f % 5]);
    ExpectSame(enemy, {o.transform().position(), o.transform().rotation(), {}});
  }
}

TEST_F(WaitingEnemyTest, BroughtNearItStandsWhereAnEnemyThatNeverWaitedStands) {
  // 900 frames of these steps are about 19 s: six legs of the patrol and a part of the seventh.
  for (int frames : {900, 901, 937}) {
    const Pose always = Play(frames, -1);
    for (int nearFrom : {1, 250, 899}) {
      SCOPED_TRACE(testing::Message() << frames << " frames, near from frame " << nearFrom);
      ExpectSame(Play(frames, nearFrom), always);
    }
  }
}

TEST_F(WaitingEnemyTest, SwitchedOffWhileFarItStopsWhereItWouldHaveStopped) {
  const Pose always = Play(700, -1, 500);
  const Pose waited = Play(700, 10000, 500);
  ExpectSame(waited, always);
}

}  // namespace
