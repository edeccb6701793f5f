// Contact detection: once per overlap start, to both sides, only for colliders that take part.
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "tests/support/engine_fixture.h"

namespace {

// Steps the engine with colliders that are moved, switched and re-parented, and checks which
// contacts get reported. ContactLog components write into this one journal, Contacts() takes the
// lines out and leaves it empty, and so each check sees only what was added since the one before.
// A typical test places its objects, calls StepPhysics and compares the journal, order included.
// The last test leaves out the journal and the frames, and compares the grid with a search over
// all pairs.
std::vector<std::string> g_contacts;

// Journals "receiver<other" for every contact its object gets.
class ContactLog : public Component {
 public:
  void OnTriggerContact(Collider& other) override {
    // The receiver comes first, so a contact told to both sides gives two mirrored lines.
    g_contacts.push_back(object().name() + "<" + other.object().name());
  }
};

// Runs an action on its first contact (to change the world from inside a report).
class ContactAction : public Component {
 public:
  std::function<void()> action;
  void OnTriggerContact(Collider&) override {
    // The action is taken out before it runs, so a contact that arrives while it runs, or later,
    // can't start it again.
    if (action) std::exchange(action, nullptr)();
  }
};

class PhysicsWorldTest : public EngineFixture {
 protected:
  // The journal is global and outlives a test, so lines left over from the previous one are
  // dropped here.
  PhysicsWorldTest() { g_contacts.clear(); }

  SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger, bool body = false) {
    SceneObject& o = Create(name);
    o.transform().SetPosition(position);
    o.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
      c.size = size;
      c.isTrigger = trigger;
    });
    // Without this marker the collider is a still one; two still colliders never report each
    // other.
    if (body) o.AddComponent<MovingBody>();
    o.AddComponent<ContactLog>();
    return o;
  }
  // A trigger with a body, so it can report contacts with still triggers as well as with solid
  // colliders.
  SceneObject& Runner(Vec3 position = {0, 0, 0}) { return Box("runner", position, {1, 1, 1}, true, true); }

  // Enough frames for at least one physics step (0.02 s steps, 1/60 s frames).
  void StepPhysics() { Step(2); }
  // Taking and emptying go together; a test that skips a call finds the old lines in its next
  // check.
  std::vector<std::string> Contacts() { return std::exchange(g_contacts, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsWorldTest, ReportsOncePerOverlapStartToBothSides) {
  SceneObject& runner = Runner({0, 0, -5});
  Box("money", {0, 0, 0}, {1, 1, 1}, true);
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());

  // The runner now spans z from -1 to 0 and the money from -0.5 to 0.5.
  runner.transform().SetPosition({0, 0, -0.5f});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<money", "money<runner"}));
  for (int i = 0; i < 5; ++i) {
    // Moves from -0.5 to -0.1, so the boxes overlap at every stop.
    runner.transform().SetPosition({0, 0, -0.5f + 0.1f * static_cast<float>(i)});
    StepPhysics();
  }
  EXPECT_TRUE(Contacts().empty()) << "a lasting overlap is reported once";

  runner.transform().SetPosition({0, 0, 3});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty()) << "separating reports nothing";
  runner.transform().SetPosition({0, 0, 0.2f});
  // The frames at z = 3 matter: the pair has to be seen apart before it can count as new.
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<money", "money<runner"})) << "overlapping again is a new contact";
}

TEST_F(PhysicsWorldTest, ContactSeesThePositionSetInTheSameStep) {
  // A body moved inside OnPhysicsStep is tested in that very step.
  struct Mover : Component {
    int steps = 0;
    int contactStep = -1;
    void OnPhysicsStep() override {
      ++steps;
      // Moves in whole steps of 0.5, so the step in which the gate is met can be worked out
      // exactly.
      transform().SetPosition(transform().position() + Vec3{0, 0, 0.5f});
    }
    // steps has already been raised for the current step, so this holds the number of the step
    // that made the contact.
    void OnTriggerContact(Collider&) override { contactStep = steps; }
  };
  SceneObject& runner = Runner({0, 0, -3.2f});
  Mover& mover = runner.AddComponent<Mover>();
  Box("gate", {0, 0, 0}, {1, 1, 0.2f}, true);
  // 30 frames are 0.5 s or about 25 physics steps, enough to pass right through the gate. Leaving
  // it reports nothing, so contactStep keeps its value.
  Step(30);
  // After k steps the runner's front is at -3.2 + 0.5k + 0.5; it meets the gate's back (-0.1) at k = 6.
  EXPECT_EQ(mover.contactStep, 6);
}

TEST_F(PhysicsWorldTest, DeactivatedObjectsTakePartAgainOnlyWhenReactivated) {
  SceneObject& runner = Runner({0, 0, 5});
  SceneObject& money = Box("money", {0, 0, 0}, {1, 1, 1}, true);
  StepPhysics();
  // Switched off while still apart, so the overlap begins when the money takes no part.
  money.SetActive(false);
  runner.transform().SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty()) << "an inactive object has no contacts";

  money.SetActive(true);
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<money", "money<runner"}));

  // Off and on again while still overlapping: a new contact.
  money.SetActive(false);
  // No physics step runs between off and on, so the pair must be forgotten by the switching itself
  // and not by a later check.
  money.SetActive(true);
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<money", "money<runner"}));

  // A deactivated parent takes its children's colliders out too.
  SceneObject& gate = Create("gate");
  gate.transform().SetPosition({0, 0, 20});
  SceneObject& side = Box("gateSide", {0, 0, 20}, {1, 1, 1}, true);
  // The side was placed in world space and has to stay at z = 20 under its new parent, or the
  // runner would miss it below.
  side.transform().SetParent(&gate.transform());
  gate.SetActive(false);
  runner.transform().SetPosition({0, 0, 20});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());
  gate.SetActive(true);
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<gateSide", "gateSide<runner"}));
}

TEST_F(PhysicsWorldTest, DisabledCollidersTakeNoPart) {
  SceneObject& runner = Runner({0, 0, 5});
  SceneObject& money = Box("money", {0, 0, 0}, {1, 1, 1}, true);
  money.GetComponent<BoxCollider>()->SetEnabled(false);
  runner.transform().SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());
  money.GetComponent<BoxCollider>()->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<money", "money<runner"}));

  // The body's own collider disabled: nothing either.
  runner.transform().SetPosition({0, 0, 10});
  // Lets the pair separate first; otherwise the silence below could merely come from the old
  // overlap still lasting.
  StepPhysics();
  runner.GetComponent<BoxCollider>()->SetEnabled(false);
  runner.transform().SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());
}

TEST_F(PhysicsWorldTest, OnlyPairsWithABodyAndATriggerCount) {
  Box("stillA", {0, 0, 0}, {1, 1, 1}, true);
  Box("stillB", {0, 0, 0.5f}, {1, 1, 1}, true);  // two still triggers: never tested
  Box("wall", {3, 0, 0}, {1, 1, 1}, false);
  // Has a body and overlaps the wall, but neither of the two is a trigger.
  Box("solidRunner", {3, 0, 0.5f}, {1, 1, 1}, false, true);  // two solid colliders: no report
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());

  Box("enemy", {10, 0, 0}, {1, 1, 1}, true, true);
  Box("player", {10, 0, 0.5f}, {1, 1, 1}, true, true);
  StepPhysics();
  // Each body could find the other, so the pair must not be reported twice. The one made first
  // receives first.
  EXPECT_EQ(Contacts(), (Lines{"enemy<player", "player<enemy"})) << "two bodies: one report, the earlier first";
}

TEST_F(PhysicsWorldTest, BodyMarkerAddedLaterMakesAStillColliderMove) {
  SceneObject& coin = Box("coin", {0, 0, 10}, {1, 1, 1}, true);
  Box("target", {0, 0, 0}, {1, 1, 1}, true);
  // Puts the coin on the target before it has a body, so the later contact comes from the marker
  // and not from a move.
  coin.transform().SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty()) << "two still colliders";
  coin.AddComponent<MovingBody>();
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"coin<target", "target<coin"}));
  EXPECT_EQ(engine->System<PhysicsWorld>().bodyCount(), 1u);
  // The count drops at once, without a step in between.
  coin.GetComponent<MovingBody>()->SetEnabled(false);
  EXPECT_EQ(engine->System<PhysicsWorld>().bodyCount(), 0u);
}

TEST_F(PhysicsWorldTest, StillCollidersThatMoveAreFound) {
  SceneObject& runner = Runner({0, 0, 0});
  SceneObject& bob = Box("bob", {0, 0, 30}, {1, 1, 1}, true);
  SceneObject& far = Box("far", {100, 0, 100}, {1, 1, 1}, true);
  StepPhysics();
  bob.transform().SetPosition({0, 0.4f, 30});  // within the broad phase margin
  runner.transform().SetPosition({0, 0, 30});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<bob", "bob<runner"}));

  far.transform().SetPosition({0, 0, 60});
  // Here the bounds are refreshed by hand; the second move of this collider below does without.
  far.GetComponent<BoxCollider>()->SyncBounds();
  runner.transform().SetPosition({0, 0, 60});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<far", "far<runner"}));

  // Moved far without telling: the transform reports the move, the next step sees it.
  runner.transform().SetPosition({0, 0, 0});
  // Separates the runner from the far box at z = 60, so that meeting it at z = 90 is a new
  // contact.
  StepPhysics();
  far.transform().SetPosition({0, 0, 90});
  runner.transform().SetPosition({0, 0, 90});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<far", "far<runner"}));
}

// A still collider moved far away, by every way a placement can change, is in contact in the
// very next step, with no SyncBounds; and one that moved away is no longer found.
TEST_F(PhysicsWorldTest, StillColliderMovedAnyWayIsSeenInTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& item, SceneObject& parent)> move;
  };
  // The runner waits here and each case has to bring the item to it. The item starts at (-40, 0,
  // 5): the grandparent stands at x = -40 and the item 5 ahead of its parent.
  const Vec3 meet{40, 0, 80};
  const std::vector<Case> cases = {
      {"position", [&](SceneObject& item, SceneObject&) { item.transform().SetPosition(meet); }},
      {"local position", [&](SceneObject& item, SceneObject&) { item.transform().SetLocalPosition(meet - Vec3{-40, 0, 0}); }},
      {"parent moved", [&](SceneObject&, SceneObject& parent) { parent.transform().SetPosition(meet - Vec3{0, 0, 5}); }},
      {"grandparent moved",
       [&](SceneObject&, SceneObject& parent) { parent.transform().parent()->SetPosition(meet - Vec3{0, 0, 5}); }},
      {"parent turned",  // the item sits 5 ahead of its parent; a half turn brings it to the runner
       [&](SceneObject&, SceneObject& parent) {
         parent.transform().SetPosition(meet + Vec3{0, 0, 5});
         parent.transform().SetLocalEulerAngles({0, 180, 0});
       }},
      {"re-parented keeping local values",
       [&](SceneObject& item, SceneObject&) {
         // Passing false keeps the local (0, 0, 5), so the item lands at 75 + 5 = 80 on z.
         SceneObject& holder = Create("holder");
         holder.transform().SetPosition(meet - Vec3{0, 0, 5});
         item.transform().SetParent(&holder.transform(), false);
       }},
      {"stretched by its scale",
       [&](SceneObject& item, SceneObject&) {
         item.transform().SetPosition(meet + Vec3{0, 0, 30});
         // Centred at z = 110 with half a length of 31, the item reaches back to 79 and so into
         // the runner, which ends at 80.5. Unstretched it would begin at 109.5.
         item.transform().SetLocalScale({1, 1, 62});
       }},
  };
  SceneObject& runner = Runner(meet);
  // Many other still colliders, so that no look at a few of them per step could stand in.
  for (int i = 0; i < 300; ++i) Box("filler", {-200.0f - static_cast<float>(i) * 3, 0, 0}, {1, 1, 1}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& grandparent = Create("grandparent");
    grandparent.transform().SetPosition({-40, 0, 0});
    SceneObject& parent = Create("parent");
    parent.transform().SetParent(&grandparent.transform(), false);
    SceneObject& item = Box("item", {}, {1, 1, 1}, true);
    item.transform().SetParent(&parent.transform(), false);
    item.transform().SetLocalPosition({0, 0, 5});
    // Has the item handled at its starting place first, so the move below is a change of a known
    // placement and not a first sight.
    StepPhysics();
    ASSERT_TRUE(Contacts().empty());

    c.move(item, parent);
    StepPhysics();
    EXPECT_EQ(Contacts(), (Lines{"runner<item", "item<runner"}));

    // Moved away and back: reported again, so it was really seen gone.
    item.transform().SetPosition(meet + Vec3{100, 0, 0});
    // Undoes the stretched case; the way back is then made by a unit box in every case.
    item.transform().SetLocalScale({1, 1, 1});
    StepPhysics();
    item.transform().SetPosition(meet);
    StepPhysics();
    EXPECT_EQ(Contacts(), (Lines{"runner<item", "item<runner"}));
    // In the re-parented case the item's root is the holder, so the grandparent needs its own
    // call. In the other cases both calls name the same object, so destroying twice before the
    // next frame has to be harmless.
    engine->Destroy(item.transform().root().object());
    engine->Destroy(grandparent);
    // Lets the removal take effect, so that no old item stands at the meeting point in the next
    // case.
    Step(1);
  }
  // The runner never moved, so every contact above came from the item's own change of place.
  EXPECT_EQ(runner.transform().position(), meet);
}

// A ray cast right after a move, before any physics step, sees the wall where it is now.
TEST_F(PhysicsWorldTest, RayCastSeesAStillColliderMovedInTheSameFrame) {
  SceneObject& wall = Box("wall", {0, 0, 50}, {4, 4, 1}, false);
  RayHit hit;
  ASSERT_TRUE(engine->System<PhysicsWorld>().Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000, Layers::kEverything,
                                                   TriggerHits::Hit));
  // The wall is 1 thick, so its near face is at 50 - 0.5.
  EXPECT_NEAR(hit.distance, 49.5f, 1e-4f);
  SceneObject& holder = Create("holder");
  wall.transform().SetParent(&holder.transform(), true);
  // Only the parent moves; the wall follows to z = 20 and its near face to 19.5.
  holder.transform().SetPosition({0, 0, -30});
  ASSERT_TRUE(engine->System<PhysicsWorld>().Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000, Layers::kEverything,
                                                   TriggerHits::Hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
  // The wall is now at z = -10, behind the ray's origin.
  holder.transform().SetPosition({0, 0, -60});
  EXPECT_FALSE(engine->System<PhysicsWorld>().Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000, Layers::kEverything,
                                                    TriggerHits::Hit));
}

TEST_F(PhysicsWorldTest, ColliderLeavingDuringAReportIsSkippedForTheRestOfTheStep) {
  SceneObject& runner = Runner({0, 0, 10});
  SceneObject& first = Box("first", {0, 0, 0}, {1, 1, 1}, true);
  SceneObject& second = Box("second", {0, 0, 0.3f}, {1, 1, 1}, true);
  // The runner overlaps both boxes in the same step, and the report to the first switches the
  // second off before its turn. This relies on the first being reported before the second.
  first.AddComponentWith<ContactAction>([&](ContactAction& a) { a.action = [&] { second.SetActive(false); }; });
  runner.transform().SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<first", "first<runner"}));
  second.SetActive(true);
  StepPhysics();
  // The skipped pair was not recorded as touching, so it counts as new now, while the lasting
  // overlap with the first stays silent.
  EXPECT_EQ(Contacts(), (Lines{"runner<second", "second<runner"}));
}

TEST_F(PhysicsWorldTest, ObjectsWaitingForTheirDestroyTouchNothing) {
  // A level replaced by a fresh copy inside a physics step, as a restart does: the old runner and
  // barrier are destroyed (they stay until the end of the frame) while the new ones are built
  // where the old ones stand. The old runner must not hit the new barrier, nor the new runner the
  // old one; the new pair meets as ever once it overlaps.
  struct Replacer : Component {
    std::function<void()> action;
    void OnPhysicsStep() override {
      if (action) std::exchange(action, nullptr)();
    }
  };
  SceneObject& oldRunner = Runner({0, 0, 0});
  SceneObject& oldBarrier = Box("oldBarrier", {0, 0, 5}, {1, 1, 1}, true);
  StepPhysics();
  SceneObject* newRunner = nullptr;
  Create("level").AddComponentWith<Replacer>([&](Replacer& r) {
    r.action = [&] {
      engine->Destroy(oldRunner);
      engine->Destroy(oldBarrier);
      Box("newBarrier", {0, 0, 0}, {1, 1, 1}, true);
      newRunner = &Box("newRunner", {0, 0, 5}, {1, 1, 1}, true, true);
    };
  });
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());
  ASSERT_NE(newRunner, nullptr);
  newRunner->transform().SetPosition({0, 0, 0.5f});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"newRunner<newBarrier", "newBarrier<newRunner"}));
}

TEST_F(PhysicsWorldTest, RotatedAndScaledBoxesUseTheirOrientedShape) {
  SceneObject& runner = Box("runner", {0, 0, 20}, {0.2f, 0.2f, 0.2f}, true, true);
  SceneObject& diamond = Box("diamond", {0, 0, 0}, {2, 2, 2}, true);
  diamond.transform().SetEulerAngles({0, 45, 0});
  // The corner of the axis-aligned hull, but outside the turned box.
  runner.transform().SetPosition({1.3f, 0, 1.3f});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());
  // At (1.3, 1.3) the runner's nearest corner was (1.2, 1.2), inside the hull that reaches 1.414,
  // but 1.2 + 1.2 is beyond the turned box's edge, where x + z = 1.414. On the axis the tip at
  // 1.414 reaches past the runner's side at 1.2.
  runner.transform().SetPosition({1.3f, 0, 0});
  StepPhysics();
  EXPECT_EQ(Contacts().size(), 2u);

  SceneObject& grown = Box("grown", {10, 0, 0}, {1, 1, 1}, true);
  grown.transform().SetLocalScale({6, 1, 1});
  grown.GetComponent<BoxCollider>()->SyncBounds();
  // The scale stretches the box to x from 7 to 13. Unscaled it would end at 10.5 and miss the
  // runner.
  runner.transform().SetPosition({12.8f, 0, 0});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"runner<grown", "grown<runner"}));
}

TEST_F(PhysicsWorldTest, SpheresTouchBoxesAndSpheres) {
  SceneObject& ball = Create("ball");
  ball.transform().SetPosition({0, 0, 10});
  ball.AddComponentWith<SphereCollider>([](SphereCollider& c) {
    c.radius = 0.5f;
    c.isTrigger = true;
  });
  ball.AddComponent<MovingBody>();
  ball.AddComponent<ContactLog>();
  SceneObject& orb = Create("orb");
  orb.transform().SetPosition({0, 0, 20});
  // The orb carries no ContactLog, so only the ball's line appears when the two touch.
  orb.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 1; });
  Box("box", {0, 0, 0}, {1, 1, 1}, false);
  // Diagonal from the box's corner: the bounds overlap, the sphere does not.
  ball.transform().SetPosition({0.85f, 0.85f, 0.85f});
  StepPhysics();
  EXPECT_TRUE(Contacts().empty());
  // The box's corner is at 0.5 on each axis. From 0.85 it is 0.35 * sqrt(3) = 0.61 away, more than
  // the radius of 0.5; from 0.7 it is 0.35 away.
  ball.transform().SetPosition({0.7f, 0.7f, 0.7f});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"ball<box", "box<ball"}));
  // The centres are 1.4 apart, less than the radii's sum of 1.5.
  ball.transform().SetPosition({0, 1.4f, 20});
  StepPhysics();
  EXPECT_EQ(Contacts(), (Lines{"ball<orb"}));
}

// The grid must find exactly the pairs that an all-pairs search finds.
TEST_F(PhysicsWorldTest, GridFindsWhatAllPairsFind) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> along(0, 200), across(-6, 6), size(0.2f, 3), angle(0, 360);
  std::vector<BoxCollider*> still;
  for (int i = 0; i < 400; ++i) {
    SceneObject& o = Create("s" + std::to_string(i));
    o.transform().SetPosition({across(rng), across(rng) * 0.2f, along(rng)});
    o.transform().SetEulerAngles({0, angle(rng), 0});
    still.push_back(&o.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
      // Every tenth box is 20 times as long, up to 60, so that colliders far larger than the rest
      // are covered too.
      c.size = {size(rng), size(rng), size(rng) * (i % 10 == 0 ? 20 : 1)};
      c.isTrigger = true;
    }));
  }
  SceneObject& runner = Create("runner");
  BoxCollider& body = runner.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.size = {1, 2, 1};
    c.isTrigger = true;
  });
  runner.AddComponent<MovingBody>();
  struct Counter : Component {
    // Has no default, so it must be set in the setup callback before the first contact.
    std::multiset<const Collider*>* seen;
    void OnTriggerContact(Collider& other) override { seen->insert(&other); }
  };
  // Multisets keep repeats: a box that is left and met again counts twice, and a doubled report
  // shows up as a difference.
  std::multiset<const Collider*> seen, expected;
  runner.AddComponentWith<Counter>([&](Counter& c) { c.seen = &seen; });

  PhysicsWorld& world = engine->System<PhysicsWorld>();
  std::set<const Collider*> before;
  for (int step = 0; step < 800; ++step) {
    const float z = step * 0.25f;
    // Weaves up to 5 to each side while going forward, so boxes are entered from the side and may
    // be entered again.
    runner.transform().SetPosition({std::sin(z * 0.3f) * 5, 0, z});
    // Called directly instead of through frames, so exactly one contact check runs for each
    // position.
    world.AfterPhysicsStep();
    std::set<const Collider*> now;
    for (BoxCollider* c : still) {
      if (ShapesOverlap(body.WorldShapeNow(), c->WorldShapeNow())) now.insert(c);
    }
    for (const Collider* c : now) {
      // Reports come at the start of an overlap, so only boxes that did not overlap at the
      // previous position are expected.
      if (!before.count(c)) expected.insert(c);
    }
    before = now;
  }
  // Guards against a layout with hardly any contacts, in which the comparison below would prove
  // little.
  EXPECT_GT(expected.size(), 50u);
  EXPECT_EQ(seen, expected);
}

}  // namespace
