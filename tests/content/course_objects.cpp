// Course object templates: each carries its tag on a trigger and its components, and a runner
// that runs into it gets the contact.
#include "content/course_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/enemy.h"
#include "gameplay/gate.h"
#include "gameplay/knock_over.h"
#include "gameplay/money.h"
#include "gameplay/obstacle.h"
#include "gameplay/object_rotate_control.h"
#include "gameplay/rays.h"
#include "gameplay/tags_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "platform/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace {

// Put on the runner, it keeps one entry per contact callback in the order they arrive, so a
// repeated contact shows up as a repeated tag.
class ContactLog : public Component {
 public:
  std::vector<std::string> tags;
  void OnTriggerContact(Collider& other) override { tags.push_back(other.object().tag()); }
};

class CourseObjectsTest : public EngineFixture {
 protected:
  // The first object of the tree with that tag, and its trigger.
  static SceneObject* Tagged(SceneObject& root, const std::string& tag) {
    // The tag and the trigger flag must sit on the same object; a tagged object whose collider is
    // solid is passed over.
    for (Collider* c : root.GetComponentsInChildren<Collider>()) {
      if (c->object().tag() == tag && c->isTrigger) return &c->object();
    }
    return nullptr;
  }
};

TEST_F(CourseObjectsTest, EachTemplateCarriesItsTagOnATriggerAndItsComponents) {
  struct Case {
    const char* name;
    SceneTemplate tmpl;
    std::string tag;
    // Gets the tagged trigger object, not the template's root, which is why some checks below
    // climb to the parent first.
    std::function<bool(SceneObject&)> hasComponents;
  };
  const Case cases[] = {
      {"money", MoneyTemplate({.position = {0, 0, 5}}), TagsManager::Money,
       [](SceneObject& o) { return o.GetComponent<Money>() != nullptr; }},
      {"green gate", GreenGateTemplate({}), TagsManager::GreenGate,
       [](SceneObject& o) { return o.transform().parent()->object().GetComponent<Gate>() != nullptr; }},
      {"red gate", RedGateTemplate({}), TagsManager::RedGate,
       [](SceneObject& o) { return o.transform().parent()->object().GetComponent<Gate>() != nullptr; }},
      // The barrier's trigger is a child, apart from the body that falls over.
      {"obstacle", ObstacleTemplate({}), TagsManager::Obstacle,
       [](SceneObject& o) {
         // Obstacle and KnockOver sit on the trigger's parent. The trigger must stay outside the
         // falling body's subtree, because a child would tip over along with it.
         SceneObject& barrier = o.transform().parent()->object();
         const KnockOver* k = barrier.GetComponent<KnockOver>();
         return barrier.GetComponent<Obstacle>() && k && k->body && !o.transform().IsChildOf(k->body->transform());
       }},
      {"enemy", EnemyTemplate({.start = {-2, 0, 5}, .end = {2, 0, 5}}), TagsManager::Enemy,
       [](SceneObject& o) {
         // The enemy's own object carries the trigger. Its start point must not be a descendant,
         // or it would travel with the enemy instead of marking a fixed place.
         const Enemy* e = o.GetComponent<Enemy>();
         return e && e->moving && e->animator && e->box && o.GetComponent<MovingBody>() &&
                !e->startPoint->transform().IsChildOf(o.transform());
       }},
      {"casino", CasinoTemplate({}), TagsManager::Casino, [](SceneObject&) { return true; }},
      {"left turn", LeftTurnMarkerTemplate({}), TagsManager::CameraLeft, [](SceneObject&) { return true; }},
      {"right turn", RightTurnMarkerTemplate({}), TagsManager::CameraRight, [](SceneObject&) { return true; }},
      {"finish", FinishTemplate({}), TagsManager::Finish,
       [](SceneObject& o) { return o.GetComponentInChildren<Rays>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Instances from earlier cases stay in the scene, so the search runs under this root only and
    // can't pick up another case's object.
    SceneObject& root = scene().Instantiate(c.tmpl);
    SceneObject* tagged = Tagged(root, c.tag);
    ASSERT_NE(tagged, nullptr);
    EXPECT_TRUE(c.hasComponents(*tagged));
  }
}

TEST_F(CourseObjectsTest, DecorationsTakeNoContacts) {
  // No collider of either kind may be present, so a solid one fails here just as a trigger would.
  for (const SceneTemplate& t : {RaysTemplate({}), RotatorTemplate({}), DecorationTemplate({})}) {
    SceneObject& root = scene().Instantiate(t);
    EXPECT_TRUE(root.GetComponentsInChildren<Collider>().empty()) << t.name;
  }
  EXPECT_NE(scene().Instantiate(RotatorTemplate({})).GetComponent<ObjectRotateControl>(), nullptr);
}

TEST_F(CourseObjectsTest, ARunnerRunningDownTheMiddleMeetsEveryObjectInItsPath) {
  // Everything sits on x = 0 in order of rising z, both gates included, so a straight run meets
  // each in turn. The enemy has moving off so that it waits at its start, z = 20.
  const std::vector<SceneTemplate> course = {
      MoneyTemplate({.position = {0, 0, 4}}),       GreenGateTemplate({.position = {0, 0, 8}}),
      RedGateTemplate({.position = {0, 0, 12}}),    ObstacleTemplate({.position = {0, 0, 16}}),
      EnemyTemplate({.start = {0, 0, 20}, .moving = false}), CasinoTemplate({.position = {0, 0, 24}}),
      RightTurnMarkerTemplate({.position = {0, 0, 28}}),     FinishTemplate({.position = {0, 0, 40}}),
  };
  for (const SceneTemplate& t : course) scene().Instantiate(t);
  SceneObject& runner = Create("Runner");
  runner.SetTag(TagsManager::Player);
  // The box spans x and z from -0.4 to 0.4 around the runner and y from 0 to 2, so it stands on
  // the ground.
  runner.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.isTrigger = true;
    c.center = {0, 1, 0};
    c.size = {0.8f, 2, 0.8f};
  });
  runner.AddComponent<MovingBody>();
  ContactLog& log = runner.AddComponent<ContactLog>();
  // Each step advances 0.1 while the box is 0.8 deep, so successive positions overlap and no
  // trigger is jumped over. The run ends just short of 42, past the finish at 40.
  for (float z = 0; z < 42; z += 0.1f) {
    runner.transform().SetPosition({0, 0, z});
    Step();
  }
  // The whole list is compared, so a missing, repeated or out-of-order contact fails, and so does
  // one with an unlisted tag.
  const std::vector<std::string> expected = {TagsManager::Money,    TagsManager::GreenGate, TagsManager::RedGate,
                                             TagsManager::Obstacle, TagsManager::Enemy,     TagsManager::Casino,
                                             TagsManager::CameraRight, TagsManager::Finish};
  EXPECT_EQ(log.tags, expected);
}

TEST_F(CourseObjectsTest, ARoadIsBoundedByWallsOnTheWallLayer) {
  // Yaw 90 turns the road's length from +Z to +X, so its side walls are met by rays along +Z and
  // -Z.
  scene().Instantiate(RoadTemplate({.position = {0, 0, 0}, .yaw = 90, .length = 20}));
  RayHit hit;
  const LayerMask walls = Layers::MaskOf({"Wall"});
  // The mask limits the ray to the wall layer, so a wall on another layer would be missed. The
  // assertion stops the test before an unfilled hit is read.
  ASSERT_TRUE(Physics::Raycast({10, 0.5f, 0}, Vec3::Forward(), hit, Physics::kUnlimited, walls));
  EXPECT_NEAR(hit.point.z, 3, 1e-4f) << "the left wall of a road heading +X";
  ASSERT_TRUE(Physics::Raycast({10, 0.5f, 0}, Vec3::Back(), hit, Physics::kUnlimited, walls));
  // With the left wall at 3, this puts the walls 6 apart, centred on the road's line.
  EXPECT_NEAR(hit.point.z, -3, 1e-4f);
}

}  // namespace
