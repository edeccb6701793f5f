// The UI model's placement: a world canvas's point at its object, and how canvas points land on
// a sign in the world.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

class WorldCanvasTest : public EngineFixture {};

TEST_F(WorldCanvasTest, CanvasPointsLandAroundTheObjectOnTheGivenAxes) {
  struct Case {
    const char* name;
    bool rect;     // the canvas object has a RectTransform
    Vec2 pivot;
    Vec3 scale;    // of the canvas object's parent
    Vec2 point;    // canvas units
    Vec3 expected;
  };
  // The object sits at (1, 2, 3); a canvas unit is 0.01 world units; right = +X, up = +Y.
  const Case cases[] = {
      {"no rect: the reference centre sits at the object", false, {}, {1, 1, 1}, {360, 640}, {1, 2, 3}},
      {"no rect: 100 units right and up", false, {}, {1, 1, 1}, {460, 740}, {2, 3, 3}},
      {"centred rect", true, {0.5f, 0.5f}, {1, 1, 1}, {360 + 50, 640}, {1.5f, 2, 3}},
      {"rect pivot at its lower-left corner", true, {0, 0}, {1, 1, 1}, {410, 690}, {1.5f, 2.5f, 3}},
      {"a parent's scale grows the sign", false, {}, {2, 3, 1}, {460, 740}, {1 + 2, 2 + 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = Create("parent");
    parent.transform().SetLocalScale(c.scale);
    SceneObject& o = Create("sign", true, &parent.transform());
    o.transform().SetPosition({1, 2, 3});
    auto& canvas = o.AddComponentWith<Canvas>([](Canvas& k) {
      k.worldSpace = true;
      k.worldUnitsPerUnit = 0.01f;
    });
    if (c.rect) {
      o.AddComponentWith<RectTransform>([&c](RectTransform& r) {
        r.sizeDelta = {100, 100};
        r.pivot = c.pivot;
      });
    }
    const Vec3 p = canvas.WorldPoint(c.point, Vec3::Right(), Vec3::Up());
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    Destroy(parent);
    Step();
  }
}

TEST_F(WorldCanvasTest, AWorldCanvasScaleSizesTheSignNotItsRectangle) {
  SceneObject& o = Create("sign");
  auto& rect = o.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {200, 100}; });
  auto& canvas = o.AddComponent<Canvas>();
  o.transform().SetLocalScale({2, 2, 2});
  EXPECT_FLOAT_EQ(rect.WorldRect().width, 400) << "on the screen the scale sizes the rectangle";
  canvas.worldSpace = true;
  EXPECT_FLOAT_EQ(rect.WorldRect().width, 200);
  EXPECT_FLOAT_EQ(canvas.WorldScale().x, 2 * canvas.worldUnitsPerUnit) << "in the world it sizes the sign";
}

}  // namespace
