// The vicinity: which points count as near its places.
#include "platform/core/vicinity.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Places objects with a centre of a given radius and asks the vicinity whether points are near,
// after a place is made, moved, switched off or overridden by the everywhere flag. Each answer is
// read straight after the change, with no engine step between, so the vicinity must follow places
// immediately.
class VicinityTest : public EngineFixture {
 protected:
  Vicinity& vicinity() { return engine->System<Vicinity>(); }
  SceneObject& Place(Vec3 at, float radius) {
    SceneObject& o = Create("place");
    o.transform().SetPosition(at);
    o.AddComponentWith<VicinityCentre>([radius](VicinityCentre& c) { c.radius = radius; });
    return o;
  }
};

TEST_F(VicinityTest, WithoutPlacesEverythingIsNear) {
  EXPECT_TRUE(vicinity().everywhere());
  EXPECT_TRUE(vicinity().Near({1e6f, 0, 1e6f}));
}

TEST_F(VicinityTest, APointIsNearWithinTheRadiusOfAPlaceWhereverThePlaceHasMoved) {
  SceneObject& place = Place({0, 0, 0}, 10);
  EXPECT_FALSE(vicinity().everywhere());
  EXPECT_TRUE(vicinity().Near({0, 0, 10}));
  // The edge itself counts as near: at radius 10, a distance of 10 passes and 10.01 fails.
  EXPECT_FALSE(vicinity().Near({0, 0, 10.01f}));
  place.transform().SetPosition({0, 0, 100});
  EXPECT_TRUE(vicinity().Near({0, 0, 105}));
  EXPECT_FALSE(vicinity().Near({0, 0, 0}));
}

TEST_F(VicinityTest, APlaceCountsWhileItsCentreIsEnabled) {
  SceneObject& place = Place({0, 0, 0}, 10);
  // Without this second place the vicinity would have none left once the first is inactive, and
  // then every point would be near.
  Place({0, 0, 1000}, 10);
  place.SetActive(false);
  EXPECT_FALSE(vicinity().Near({0, 0, 0}));
  EXPECT_TRUE(vicinity().Near({0, 0, 1000}));
  place.SetActive(true);
  EXPECT_TRUE(vicinity().Near({0, 0, 0}));
}

TEST_F(VicinityTest, EverywhereMakesEveryPointNear) {
  Place({0, 0, 0}, 10);
  vicinity().SetEverywhere(true);
  EXPECT_TRUE(vicinity().everywhere());
  EXPECT_TRUE(vicinity().Near({0, 0, 500}));
}

}  // namespace
