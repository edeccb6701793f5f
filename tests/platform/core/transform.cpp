// Transforms: local and world placement through a hierarchy, re-parenting.
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {};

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
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetPositionInWorldUnderAParent) {
  SceneObject& parent = Create("parent");
  parent.transform().SetLocalPosition({0, 5, 0});
  parent.transform().SetLocalEulerAngles({0, 180, 0});
  SceneObject& child = Create("child", true, &parent.transform());
  child.transform().SetPosition({1, 2, 3});
  ExpectNear(child.transform().position(), {1, 2, 3});
  ExpectNear(child.transform().localPosition(), {-1, -3, -3});
}

struct ReparentCase {
  const char* name;
  bool keepWorld;
  Vec3 expectedWorld;
  Vec3 expectedLocal;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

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

INSTANTIATE_TEST_SUITE_P(Cases, ReparentTest,
                         ::testing::Values(ReparentCase{"KeepWorld", true, {0, 0, 2}, {-2, 0, -5}},
                                           ReparentCase{"KeepLocal", false, {7, 0, 0}, {0, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way of changing a placement lists the transform once in the engine's moved list; its
// children are not listed (they move with it); a destroyed object leaves the list.
TEST_F(TransformTest, ChangesListTheTransformOnceAsMoved) {
  struct Case {
    const char* name;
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
    engine->ClearMovedTransforms();
    c.change(object.transform(), other.transform());
    EXPECT_EQ(engine->movedTransforms(), (std::vector<Transform*>{&object.transform()}));
    EXPECT_FALSE(child.transform().listedAsMoved());
    engine->ClearMovedTransforms();
    EXPECT_FALSE(object.transform().listedAsMoved());
  }
  SceneObject& first = Create("first");
  SceneObject& second = Create("second");
  engine->ClearMovedTransforms();
  first.transform().SetLocalPosition({1, 0, 0});
  second.transform().SetLocalPosition({2, 0, 0});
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
  leaf.transform().AddWatcher();
  EXPECT_TRUE(leaf.transform().watched());
  EXPECT_FALSE(branch.transform().watched());
  EXPECT_TRUE(branch.transform().watchedInTree());
  EXPECT_TRUE(root.transform().watchedInTree());
  branch.transform().SetParent(&elsewhere.transform());
  EXPECT_FALSE(root.transform().watchedInTree());
  EXPECT_TRUE(elsewhere.transform().watchedInTree());
  leaf.transform().RemoveWatcher();
  EXPECT_FALSE(elsewhere.transform().watchedInTree());
  EXPECT_FALSE(leaf.transform().watchedInTree());
}

TEST_F(TransformTest, RefusesToMakeAnObjectItsOwnAncestor) {
  SceneObject& a = Create("a");
  SceneObject& b = Create("b", true, &a.transform());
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
  EXPECT_EQ(root.transform().Find("hand"), nullptr);

  SceneObject& orbiter = Create("orbiter");
  orbiter.transform().SetPosition({0, 0, 1});
  orbiter.transform().RotateAround({0, 0, 0}, Vec3::Up(), 90);
  ExpectNear(orbiter.transform().position(), {1, 0, 0});
  ExpectNear(orbiter.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, ChildMovesToItsParentsScene) {
  Scene& other = *engine->LoadSceneAdditive(engine->RegisterScene("other", nullptr));
  SceneObject& parent = other.CreateObject("parent");
  SceneObject& child = Create("child");
  child.transform().SetParent(&parent.transform());
  EXPECT_EQ(&child.scene(), &other);
  EXPECT_EQ(other.Find("child"), &child);
}

// Weak references to components and to interfaces they implement.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual int Say() = 0;
};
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
