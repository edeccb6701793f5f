// Transforms: local and world placement through a hierarchy, re-parenting.
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

// Each axis is compared with an absolute tolerance, because turning by 90 or 180 degrees in float
// leaves tiny residues where the expected vector has an exact zero.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {};

// A local point is scaled, then turned, then moved by the parent: (0, 0, 1) becomes (0, 0, 2),
// then (2, 0, 0), then (12, 0, 0). Any other order of the steps gives another point.
TEST_F(TransformTest, WorldPlacementComposesParents) {
  SceneObject& parent = Create("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  SceneObject& child = Create("child", true, &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});  // parent's forward, scaled by 2, turned to +X
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  // The inverse undoes the steps backwards: less the parent's position (12, 0, 0) is (2, 0, 0),
  // turned back it is (0, 0, 2), and divided by the scale it is (0, 0, 1).
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetPositionInWorldUnderAParent) {
  SceneObject& parent = Create("parent");
  parent.transform().SetLocalPosition({0, 5, 0});
  parent.transform().SetLocalEulerAngles({0, 180, 0});
  SceneObject& child = Create("child", true, &parent.transform());
  child.transform().SetPosition({1, 2, 3});
  ExpectNear(child.transform().position(), {1, 2, 3});
  // SetPosition has to store a local value that leads back to the world point: (1, 2, 3) less (0,
  // 5, 0) is (1, -3, 3), and turning back by 180 degrees about Y negates x and z.
  ExpectNear(child.transform().localPosition(), {-1, -3, -3});
}

// Worked out beforehand, the position a point set in the world reads back as is the one it
// reads back as once set, bit for bit: under no parent, a parent that only moves points, a turned
// and scaled one, and two levels of them.
TEST_F(TransformTest, PositionOnceSetToReadsAsSetPositionWouldLeaveIt) {
  SceneObject& moved = Create("moved");
  moved.transform().SetLocalPosition({10.3f, 0.7f, -4.1f});
  SceneObject& turned = Create("turned");
  turned.transform().SetLocalPosition({-3.3f, 1, 7.9f});
  turned.transform().SetLocalEulerAngles({0, 61, 0});
  turned.transform().SetLocalScale({1.5f, 1.5f, 0.7f});
  SceneObject& below = Create("below", true, &turned.transform());
  below.transform().SetLocalEulerAngles({0, -17, 0});
  Transform* parents[] = {nullptr, &moved.transform(), &turned.transform(), &below.transform()};
  for (Transform* parent : parents) {
    SceneObject& o = Create("o", true, parent);
    for (Vec3 point : {Vec3{0.1f, 0.2f, 0.3f}, Vec3{-37.77f, 0.013f, 512.9f}, Vec3{3, -1e-3f, -0.7f}}) {
      const Vec3 predicted = o.transform().PositionOnceSetTo(point);
      o.transform().SetPosition(point);
      EXPECT_EQ(predicted, o.transform().position()) << (parent ? parent->object().name() : "no parent");
    }
  }
}

// Both expected positions are those of the child after SetParent, so each case pins the value that
// is kept as well as the one that is worked out anew.
struct ReparentCase {
  const char* name;
  bool keepWorld;
  Vec3 expectedWorld;
  Vec3 expectedLocal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReparentCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the fixture's own and make the class ambiguous.
class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldOrLocalByChoice) {
  SceneObject& parent = Create("parent");
  parent.transform().SetLocalPosition({5, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  SceneObject& child = Create("child");
  child.transform().SetLocalPosition({0, 0, 2});
  ASSERT_TRUE(child.transform().SetParent(&parent.transform(), GetParam().keepWorld));
  ExpectNear(child.transform().position(), GetParam().expectedWorld);
  ExpectNear(child.transform().localPosition(), GetParam().expectedLocal);
}

// The parent stands at (5, 0, 0) and turns +Z to +X and +X to -Z. Keeping the world point (0, 0,
// 2): the offset (-5, 0, 2) turned back is (-2, 0, -5). Keeping the local point (0, 0, 2): it
// turns to (2, 0, 0), and the parent's position makes it (7, 0, 0).
INSTANTIATE_TEST_SUITE_P(Cases, ReparentTest,
                         ::testing::Values(ReparentCase{"KeepWorld", true, {0, 0, 2}, {-2, 0, -5}},
                                           ReparentCase{"KeepLocal", false, {7, 0, 0}, {0, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way of changing a placement lists the transform once in the engine's moved list; its
// children are not listed (they move with it); a destroyed object leaves the list.
TEST_F(TransformTest, ChangesListTheTransformOnceAsMoved) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can't capture: whatever a case needs has to
    // come in through the two parameters.
    void (*change)(Transform&, Transform& other);
  };
  const Case cases[] = {
      {"local position", [](Transform& t, Transform&) { t.SetLocalPosition({1, 2, 3}); }},
      {"local rotation", [](Transform& t, Transform&) { t.SetLocalRotation(Quat::Euler(0, 30, 0)); }},
      {"local Euler angles", [](Transform& t, Transform&) { t.SetLocalEulerAngles({0, 0, 10}); }},
      {"local scale", [](Transform& t, Transform&) { t.SetLocalScale({2, 2, 2}); }},
      {"position", [](Transform& t, Transform&) { t.SetPosition({4, 0, 0}); }},
      {"rotation", [](Transform& t, Transform&) { t.SetRotation(Quat::Euler(10, 0, 0)); }},
      {"translate and rotate", [](Transform& t, Transform&) {
         // Four changes in a row within one case, while the check below still expects a single
         // entry: a transform that is already listed must not be added again.
         t.Translate({0, 0, 1});
         t.Rotate({0, 90, 0});
         t.RotateAround({}, Vec3::Up(), 45);
         t.LookAt({5, 5, 5});
       }},
      {"new parent", [](Transform& t, Transform& other) { t.SetParent(&other, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = Create("object");
    SceneObject& child = Create("child", true, &object.transform());
    SceneObject& other = Create("other");
    // Creating and parenting the objects may have listed them, so the list is emptied here to
    // leave only what the change itself adds.
    engine->ClearMovedTransforms();
    c.change(object.transform(), other.transform());
    // Comparing whole vectors checks identity and count together: a duplicate entry, the child, or
    // the new parent in the last case would all fail here.
    EXPECT_EQ(engine->movedTransforms(), (std::vector<Transform*>{&object.transform()}));
    EXPECT_FALSE(child.transform().listedAsMoved());
    engine->ClearMovedTransforms();
    // Clearing has to reset the mark on the transform along with the list, or the two would
    // disagree about whether it is listed.
    EXPECT_FALSE(object.transform().listedAsMoved());
  }
  SceneObject& first = Create("first");
  SceneObject& second = Create("second");
  engine->ClearMovedTransforms();
  first.transform().SetLocalPosition({1, 0, 0});
  second.transform().SetLocalPosition({2, 0, 0});
  // The first entry is the one destroyed, so the removal must leave the entry after it in place.
  // The check comes after a frame has run, which also shows that Step leaves the moved list for
  // ClearMovedTransforms to empty.
  engine->Destroy(first);
  Step(1);
  EXPECT_EQ(engine->movedTransforms(), (std::vector<Transform*>{&second.transform()}));
}

// Watchers count up the parent chain, and move with a branch that changes parents.
TEST_F(TransformTest, WatchersAreCountedInTheirTree) {
  SceneObject& root = Create("root");
  SceneObject& branch = Create("branch", true, &root.transform());
  SceneObject& leaf = Create("leaf", true, &branch.transform());
  SceneObject& elsewhere = Create("elsewhere");
  // watched() answers for the transform alone, while watchedInTree() also counts watchers on
  // anything below it. One watcher on the leaf is therefore seen from the branch and the root, but
  // only in the second form.
  leaf.transform().AddWatcher();
  EXPECT_TRUE(leaf.transform().watched());
  EXPECT_FALSE(branch.transform().watched());
  EXPECT_TRUE(branch.transform().watchedInTree());
  EXPECT_TRUE(root.transform().watchedInTree());
  // The branch has no watcher of its own but carries the leaf's. Re-parenting must take the whole
  // subtree's count off the old ancestors and add it to the new ones.
  branch.transform().SetParent(&elsewhere.transform());
  EXPECT_FALSE(root.transform().watchedInTree());
  EXPECT_TRUE(elsewhere.transform().watchedInTree());
  // The removal has to be counted along the chain as it is now. Following the chain from the time
  // of AddWatcher would leave elsewhere at one and take root below zero.
  leaf.transform().RemoveWatcher();
  EXPECT_FALSE(elsewhere.transform().watchedInTree());
  EXPECT_FALSE(leaf.transform().watchedInTree());
}

TEST_F(TransformTest, RefusesToMakeAnObjectItsOwnAncestor) {
  SceneObject& a = Create("a");
  SceneObject& b = Create("b", true, &a.transform());
  // Accepting this would close the loop a > b > a, and a walk up the parents, such as the one in
  // ChainPoint, would never reach null. SetParent returns false and leaves both parent links as
  // they were.
  EXPECT_FALSE(a.transform().SetParent(&b.transform()));
  EXPECT_FALSE(a.transform().SetParent(&a.transform()));
  EXPECT_EQ(b.transform().parent(), &a.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, FindByPathAndRotateAround) {
  SceneObject& root = Create("root");
  SceneObject& arm = Create("arm", true, &root.transform());
  Create("hand", true, &arm.transform());
  ASSERT_NE(root.transform().Find("arm/hand"), nullptr);
  EXPECT_EQ(root.transform().Find("arm/foot"), nullptr);
  // A path starts at the direct children and names each level, so a grandchild isn't found by its
  // bare name.
  EXPECT_EQ(root.transform().Find("hand"), nullptr);

  SceneObject& orbiter = Create("orbiter");
  orbiter.transform().SetPosition({0, 0, 1});
  // RotateAround turns the object as well as carrying it round the point: the position goes from
  // +Z to +X, and forward goes with it.
  orbiter.transform().RotateAround({0, 0, 0}, Vec3::Up(), 90);
  ExpectNear(orbiter.transform().position(), {1, 0, 0});
  ExpectNear(orbiter.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, ChildMovesToItsParentsScene) {
  Scene& other = *engine->LoadSceneAdditive(engine->RegisterScene("other", nullptr));
  SceneObject& parent = other.CreateObject("parent");
  // The child starts outside the other scene. Re-parenting has to move it, since a parent and its
  // children belong to one scene.
  SceneObject& child = Create("child");
  child.transform().SetParent(&parent.transform());
  // Both directions are checked: the scene the object reports, and the lookup by name from that
  // scene.
  EXPECT_EQ(&child.scene(), &other);
  EXPECT_EQ(other.Find("child"), &child);
}

// The world placement worked out by hand from the local values, one level of the chain at a
// time, to hold the kept world placement against.
Vec3 ChainPoint(const Transform& t, Vec3 p) {
  // The walk starts at t itself, so p is a point in t's own space and an empty vector gives t's
  // world position. Each level scales first, then rotates, then adds its position: with scale (1,
  // 3, 1), the point (0, 1, 4) is (0, 3, 4) before it is turned.
  for (const Transform* a = &t; a; a = a->parent()) {
    p = a->localRotation() * Vec3::Scale(a->localScale(), p) + a->localPosition();
  }
  return p;
}

Quat ChainRotation(const Transform& t) {
  Quat q = t.localRotation();
  // Each ancestor goes on the left, because the right factor of a quaternion product is applied
  // first and the innermost rotation has to act first.
  for (const Transform* a = t.parent(); a; a = a->parent()) q = a->localRotation() * q;
  return q;
}

// Multiplies the scales axis by axis and leaves rotations out, so under a rotated, non-uniform
// parent this is an approximation, as lossyScale is. For the chain below, (2, 1, 0.5), (1, 3, 1)
// and (0.5, 0.5, 2) give (1, 1.5, 1).
Vec3 ChainScale(const Transform& t) {
  Vec3 s = t.localScale();
  for (const Transform* a = t.parent(); a; a = a->parent()) s = Vec3::Scale(a->localScale(), s);
  return s;
}

Vec3 ChainInversePoint(const Transform& t, Vec3 world) {
  // The recursion reaches the root before anything is undone, so the outermost placement comes off
  // first and each level receives a point in its parent's space.
  const Vec3 p = t.parent() ? ChainInversePoint(*t.parent(), world) : world;
  const Vec3 s = t.localScale();
  // An axis scaled to zero has no inverse. It is given 0, so the flattened coordinate comes back
  // as 0 instead of infinity or NaN; the zero scale cases below depend on this.
  auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return Vec3::Scale({inv(s.x), inv(s.y), inv(s.z)}, Quat::Inverse(t.localRotation()) * (p - t.localPosition()));
}

void ExpectClose(Vec3 actual, Vec3 expected) {
  // The tolerance is relative to the expected value above 1 and absolute below it: 2e-4 at 10, but
  // 2e-5 at 0.1. It is taken from the second argument, so the two must not be swapped.
  auto tolerance = [](float v) { return 2e-5f * std::max(1.0f, std::fabs(v)); };
  EXPECT_NEAR(actual.x, expected.x, tolerance(expected.x));
  EXPECT_NEAR(actual.y, expected.y, tolerance(expected.y));
  EXPECT_NEAR(actual.z, expected.z, tolerance(expected.z));
}

// Every world query of `t` agrees with the chain worked out by hand.
void ExpectMatchesChain(const Transform& t) {
  // Every query here also brings the kept values up to date, the inverse included, so a call
  // before a change sets up the state that the change must then make stale.
  SCOPED_TRACE(t.object().name());
  ExpectClose(t.position(), ChainPoint(t, {}));
  ExpectClose(t.TransformPoint({0.5f, -2, 3}), ChainPoint(t, {0.5f, -2, 3}));
  const Quat q = t.rotation();
  const Quat expected = ChainRotation(t);
  // q and -q are the same rotation, so the sign of the dot product is dropped and only its size
  // has to be 1.
  EXPECT_NEAR(std::fabs(Quat::Dot(q, expected)), 1.0f, 1e-5f);
  ExpectClose(t.forward(), expected * Vec3::Forward());
  ExpectClose(t.lossyScale(), ChainScale(t));
  ExpectClose(t.InverseTransformPoint({4, 1, -7}), ChainInversePoint(t, {4, 1, -7}));
}

// A chain root > middle > leaf under rotations and non-uniform scales, and an object beside it.
struct Chain {
  Transform& root;
  Transform& middle;
  Transform& leaf;
  Transform& other;
};

struct CacheCase {
  const char* name;
  // Runs between two full comparisons. A change may also read in the middle, which is how some
  // cases leave only part of the chain up to date.
  void (*change)(Chain&);
};

// The world placement is kept between queries: whatever changes above a transform after it was
// read, the next read sees the change.
TEST_F(TransformTest, KeptWorldPlacementFollowsEveryChangeAboveIt) {
  const CacheCase cases[] = {
      {"grandparent moved", [](Chain& c) { c.root.SetLocalPosition({-3, 4, 8}); }},
      {"grandparent rotated and scaled non-uniformly",
       [](Chain& c) {
         c.root.SetLocalRotation(Quat::Euler(35, -70, 15));
         c.root.SetLocalScale({3, 0.5f, 1.5f});
       }},
      {"parent scaled non-uniformly under a rotated grandparent", [](Chain& c) { c.middle.SetLocalScale({0.25f, 4, 2}); }},
      {"grandparent turned by Euler angles, translated and looked", [](Chain& c) {
         c.root.SetLocalEulerAngles({0, 45, 10});
         c.root.Translate({1, 0, 2});
         c.root.LookAt({10, 3, -4});
       }},
      {"leaf placed in world space", [](Chain& c) {
         // The world setters themselves need the parents' placement to work out the local values,
         // and the leaf's own kept placement must still go stale.
         c.leaf.SetPosition({1, 2, 3});
         c.leaf.SetRotation(Quat::Euler(0, 90, 0));
       }},
      {"parent moved to another object, keeping the world placement",
       [](Chain& c) { c.middle.SetParent(&c.other, true); }},
      {"parent moved to another object, keeping the local placement",
       [](Chain& c) { c.middle.SetParent(&c.other, false); }},
      {"leaf made a root", [](Chain& c) { c.leaf.SetParent(nullptr, false); }},
      {"leaf moved up to its grandparent", [](Chain& c) { c.leaf.SetParent(&c.root, false); }},
      {"sibling order changed", [](Chain& c) { c.middle.SetSiblingIndex(0); }},
      {"zero scale axis in the parent", [](Chain& c) { c.middle.SetLocalScale({0, 2, 1}); }},
      {"zero scale axis in the grandparent", [](Chain& c) { c.root.SetLocalScale({2, 0, 1}); }},
      {"parent mirrored by a negative scale", [](Chain& c) { c.middle.SetLocalScale({-1, 2, 1}); }},
      // Only the parent is read between two moves of the grandparent: the leaf, left stale by
      // the first move, must not be passed over by the second.
      {"grandparent moved twice with only the parent read between", [](Chain& c) {
         c.root.SetLocalPosition({1, 1, 1});
         (void)c.middle.position();
         c.root.SetLocalRotation(Quat::Euler(0, -120, 0));
       }},
      // The way back to local space is kept apart from the way out: it must go stale as well.
      {"grandparent moved twice with only the leaf's inverse read between", [](Chain& c) {
         c.root.SetLocalPosition({1, 1, 1});
         (void)c.leaf.InverseTransformPoint({});
         c.root.SetLocalScale({1, 4, 1});
       }},
      {"parent moved twice with nothing read between", [](Chain& c) {
         // The second change finds the transform and its leaf already stale from the first; the
         // next read must still take in both.
         c.middle.SetLocalPosition({0, 3, 0});
         c.middle.SetLocalRotation(Quat::Euler(90, 0, 0));
       }},
  };
  for (const CacheCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SceneObject& root = Create("root");
    SceneObject& middle = Create("middle", true, &root.transform());
    SceneObject& leaf = Create("leaf", true, &middle.transform());
    SceneObject& other = Create("other");
    Create("sibling", true, &root.transform());
    // Every level gets its own rotation and a non-uniform scale, so a step left out or done in the
    // wrong order shows in the numbers.
    root.transform().SetLocalPosition({10, 0, -2});
    root.transform().SetLocalRotation(Quat::Euler(0, 30, 0));
    root.transform().SetLocalScale({2, 1, 0.5f});
    middle.transform().SetLocalPosition({1, 2, 3});
    middle.transform().SetLocalRotation(Quat::Euler(20, 0, 45));
    middle.transform().SetLocalScale({1, 3, 1});
    leaf.transform().SetLocalPosition({0, 1, 4});
    leaf.transform().SetLocalRotation(Quat::Euler(0, 0, -30));
    leaf.transform().SetLocalScale({0.5f, 0.5f, 2});
    other.transform().SetLocalPosition({-5, 1, 0});
    other.transform().SetLocalRotation(Quat::Euler(0, -60, 0));
    other.transform().SetLocalScale({1, 2, 1});
    Chain chain{root.transform(), middle.transform(), leaf.transform(), other.transform()};
    // Read before the change, so that every world placement is kept.
    for (const Transform* t : {&chain.leaf, &chain.middle, &chain.root, &chain.other}) ExpectMatchesChain(*t);
    testCase.change(chain);
    // The leaf first: it is worked out from the nearest ancestor that is still up to date.
    for (const Transform* t : {&chain.leaf, &chain.middle, &chain.root, &chain.other}) ExpectMatchesChain(*t);
    // Destroying an object takes its descendants with it. Middle hangs under either root or other
    // in every case, so these two calls reach it wherever the change put it.
    Destroy(root);
    Destroy(other);
    // Only a leaf that became a root is left over by the calls above. The parent is read after
    // Destroy, so this has to stay ahead of the Step below.
    if (chain.leaf.parent() == nullptr) Destroy(leaf);
    Step();
  }
}

// An object taken out of the middle of a chain before it is destroyed: what hung below it
// follows its new parent from then on.
TEST_F(TransformTest, ChainKeepsItsPlacementWhenItsMiddleIsDestroyed) {
  SceneObject& root = Create("root");
  SceneObject& middle = Create("middle", true, &root.transform());
  SceneObject& leaf = Create("leaf", true, &middle.transform());
  root.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  middle.transform().SetLocalPosition({0, 0, 5});
  middle.transform().SetLocalScale({2, 1, 1});
  leaf.transform().SetLocalPosition({1, 0, 0});
  // The leaf's (1, 0, 0) is scaled to (2, 0, 0), moved to (2, 0, 5) by middle and turned by root
  // to (5, 0, -2).
  const Vec3 before = leaf.transform().position();
  leaf.transform().SetParent(&root.transform(), true);
  ExpectClose(leaf.transform().position(), before);
  Destroy(middle);
  Step();
  // Asserted rather than expected: if the leaf had gone with middle, the reads below would use a
  // destroyed object.
  ASSERT_EQ(root.transform().childCount(), 1u);
  root.transform().SetLocalPosition({0, 7, 0});
  root.transform().SetLocalScale({1, 1, 3});
  ExpectMatchesChain(leaf.transform());
  // Starts from root and the leaf's local position without following the leaf's parent link, so a
  // link to the wrong object can't hide. The local (2, 0, 5) becomes (2, 0, 15) by scale, (15, 0,
  // -2) by the turn and (15, 7, -2) in the end.
  ExpectClose(leaf.transform().position(), ChainPoint(root.transform(), leaf.transform().localPosition()));
}

// Weak references to components and to interfaces they implement.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual int Say() = 0;
};
// Speaker is the second base and knows nothing of Component, so a Speaker pointer normally differs
// in address from the component it belongs to. Ref has to follow the component's lifetime all the
// same.
class Talker : public Component, public Speaker {
 public:
  int Say() override { return 7; }
};

TEST_F(TransformTest, RefToAnInterfaceEmptiesWithItsComponent) {
  Talker& t = Create("t").AddComponent<Talker>();
  Ref<Speaker> speaker(static_cast<Speaker*>(&t));
  ASSERT_TRUE(speaker);
  EXPECT_EQ(speaker->Say(), 7);
  Destroy(t.object());
  Step();
  EXPECT_FALSE(speaker);
  EXPECT_EQ(speaker.Get(), nullptr);
}

}  // namespace
