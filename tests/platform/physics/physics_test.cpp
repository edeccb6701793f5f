// Ray casts: the nearest hit, layer masks, lengths, triggers, and agreement with a plain search.
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "tests/support/engine_fixture.h"

namespace {

// Casts rays through the static Physics interface at colliders placed by Wall. Boxes are centred
// on their object, so a unit box at x = 3 is entered at 2.5, and most expected distances follow
// from that. Casts come straight after objects are made, moved or switched, with no frame between,
// so a query has to see the current state. The last test checks the grid search against a plain
// loop over random boxes.
class PhysicsTest : public EngineFixture {
 protected:
  // Returns the collider rather than the object, so callers can switch the two off separately. Its
  // default layer is kWall.
  BoxCollider& Wall(const std::string& name, Vec3 position, Vec3 size, int layer = Layers::kWall,
                    bool trigger = false) {
    SceneObject& o = Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    return o.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
      c.size = size;
      c.isTrigger = trigger;
    });
  }
};

TEST_F(PhysicsTest, NearestOfSeveralWhateverTheOrderTheyWereMade) {
  // The nearest wall is made neither first nor last, so a search that stops at the first or last
  // match fails.
  Wall("far", {7, 0, 0}, {1, 1, 1});
  Wall("near", {3, 0, 0}, {1, 1, 1});
  Wall("middle", {5, 0, 0}, {1, 1, 1});
  Wall("behind", {-2, 0, 0}, {1, 1, 1});
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "near");
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  EXPECT_FLOAT_EQ(hit.point.x, 2.5f);
  // The normal points out of the face that was hit, back towards the origin of the ray.
  EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-4, 0, 0}, hit)) << "direction need not be unit length";
  EXPECT_EQ(hit.collider->object().name(), "behind");
  // Distances are in world units, not in multiples of the direction: 2 - 0.5 = 1.5 although the
  // direction is 4 long.
  EXPECT_FLOAT_EQ(hit.distance, 1.5f);
}

TEST_F(PhysicsTest, LayerMaskSkipsOtherLayers) {
  Wall("decor", {2, 0, 0}, {1, 1, 1}, Layers::kDefault);
  Wall("wall", {6, 0, 0}, {1, 1, 1}, Layers::kWall);
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kUnlimited, Layers::MaskOf({"Wall"})));
  EXPECT_EQ(hit.collider->object().name(), "wall");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "decor");
  // The miss must leave hit as it was, because the next statement reaches decor through
  // hit.collider.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kUnlimited, Layers::MaskOfLayer(3)));

  // The layer is read when the ray is cast.
  hit.collider->object().SetLayer(Layers::kWall);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kUnlimited, Layers::MaskOf({"Wall"})));
  EXPECT_EQ(hit.collider->object().name(), "decor");
}

TEST_F(PhysicsTest, MissesLeaveNothing) {
  RayHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit)) << "an empty world";
  Wall("wall", {5, 0, 0}, {1, 1, 1});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "pointing elsewhere";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.0f)) << "too short";
  // The wall's face is at 5 - 0.5 = 4.5, so a hit exactly at the full length counts.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.5f)) << "just long enough";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
  // A ray has to enter a shape from outside to hit it.
  EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {1, 0, 0}, hit)) << "starting inside";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, -1.0f));
}

TEST_F(PhysicsTest, UnlimitedLengthReachesFarWalls) {
  Wall("horizon", {0, 0, 50000}, {10, 10, 1});
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The far wall lies well outside the area of the other tests, so a walk that gives up after some
  // distance would miss it.
  EXPECT_FLOAT_EQ(hit.distance, 49999.5f);
}

TEST_F(PhysicsTest, TriggersAreHitUnlessAskedNot) {
  Wall("gate", {2, 0, 0}, {1, 1, 1}, Layers::kDefault, true);
  Wall("wall", {6, 0, 0}, {1, 1, 1}, Layers::kDefault, false);
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "gate");
  // With triggers ignored, the ray goes on through the gate to the solid wall behind it.
  ASSERT_TRUE(
      Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kUnlimited, Layers::kEverything, TriggerHits::Ignore));
  EXPECT_EQ(hit.collider->object().name(), "wall");
}

TEST_F(PhysicsTest, InactiveAndDisabledCollidersAreNotHit) {
  BoxCollider& near = Wall("near", {2, 0, 0}, {1, 1, 1});
  Wall("far", {6, 0, 0}, {1, 1, 1});
  RayHit hit;
  near.object().SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "far");
  // The object is active again, so the next miss can come only from the collider's own switch.
  near.object().SetActive(true);
  near.SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "far");
}

TEST_F(PhysicsTest, TurnedBoxesAndSpheresAndBodies) {
  BoxCollider& diamond = Wall("diamond", {4, 0, 0}, {2, 2, 2});
  diamond.object().transform().SetEulerAngles({0, 45, 0});
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  // Turned by 45 degrees, the box points an edge at the ray; that edge is half a diagonal,
  // sqrt(2), from the centre.
  EXPECT_NEAR(hit.distance, 4 - std::sqrt(2.0f), 1e-4f);

  SceneObject& ball = Create("ball");
  ball.transform().SetPosition({0, 0, 10});
  ball.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 2; });
  ball.AddComponent<MovingBody>();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 8);
  ball.transform().SetPosition({0, 0, 5});  // a body is hit where it is now
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 3);
}

// Walking the grid must give what testing every collider gives.
TEST_F(PhysicsTest, GridWalkAgreesWithTestingEveryCollider) {
  // The fixed seed repeats the same boxes and rays on every run.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coord(-120, 120), height(-3, 3), size(0.3f, 12), unit(-1, 1), angle(0, 360);
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 300; ++i) {
    BoxCollider& b = Wall("b" + std::to_string(i), {coord(rng), height(rng), coord(rng)},
                          {size(rng), size(rng), size(rng)}, i % 3 == 0 ? Layers::kWall : Layers::kDefault);
    b.object().transform().SetEulerAngles({angle(rng) * 0.1f, angle(rng), 0});
    b.SyncBounds();
    boxes.push_back(&b);
  }
  int hits = 0;
  for (int i = 0; i < 500; ++i) {
    // The factor 1.3 starts some rays outside the area that holds the boxes.
    const Vec3 origin{coord(rng) * 1.3f, height(rng), coord(rng) * 1.3f};
    // The small y keeps rays fairly level, since the boxes sit between heights -3 and 3.
    const Vec3 dir = Vec3{unit(rng), unit(rng) * 0.05f, unit(rng)}.Normalized();
    const float length = i % 4 == 0 ? Physics::kUnlimited : 60.0f;
    const LayerMask mask = i % 2 == 0 ? Layers::kEverything : Layers::MaskOf({"Wall"});
    float best = length;
    const Collider* expected = nullptr;
    for (BoxCollider* b : boxes) {
      if (!(mask & Layers::MaskOfLayer(b->object().layer()))) continue;
      float t;
      Vec3 n;
      // best is passed in as the length limit and shrinks with each hit. The first hit is taken
      // even when it lies exactly at the limit; later ones must be strictly nearer.
      if (RayEntersShape(b->WorldShapeNow(), origin, dir, best, t, n) && (!expected || t < best)) {
        best = t;
        expected = b;
      }
    }
    RayHit hit;
    const bool got = Physics::Raycast(origin, dir, hit, length, mask);
    ASSERT_EQ(got, expected != nullptr) << "ray " << i;
    if (got) {
      ++hits;
      EXPECT_EQ(hit.collider, expected) << "ray " << i;
      // The tolerance grows with the distance, as float rounding does.
      EXPECT_NEAR(hit.distance, best, 1e-4f * (1 + best));
    }
  }
  // Makes sure that the comparison was not mostly misses agreeing with misses.
  EXPECT_GT(hits, 100);
}

}  // namespace
