// Tutorial_TapToPlay: the circle is fully visible at the moment the hand is fully pressed.
#include "ui/tutorial_tap_to_play.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace Quorix::UI {
namespace {

class TapToPlayTest : public EngineFixture {};

TEST_F(TapToPlayTest, CircleFlashesAtThePressAndIsGoneAfterIt) {
  SceneObject& o = Create("Tap", false);
  SceneObject& handObject = Create("Hand", true, &o.transform());
  RectTransform& hand = handObject.AddComponent<RectTransform>();
  Image& circle = Create("Circle", true, &o.transform()).AddComponentWith<Image>([](Image& i) {
    i.color = Color(1, 0, 0, 1);
  });
  Tutorial_TapToPlay& tap = o.AddComponentWith<Tutorial_TapToPlay>([&](Tutorial_TapToPlay& t) {
    t.hand = &hand;
    t.circle = &circle;
    t.moveTime = 1;
    t.interval = 1;
  });
  tap.Play();
  // There is no step between Play and this check, so Play itself must recolour the circle. Its
  // authored opaque red would otherwise show until the first frame.
  EXPECT_EQ(circle.color, Color(1, 1, 1, 0));  // white, transparent
  struct Sample {
    double at;
    float scale, alpha;
  };
  // With moveTime 1 and interval 1, a cycle is one second down to 0.9, one second back to 1 and
  // one second of rest. The next press therefore begins at 3 s and is deepest at 4 s, while the
  // samples half a second either side of the first press find the circle transparent.
  const Sample samples[] = {
      {0.5, 0.95f, 0}, {1.0, 0.9f, 1}, {1.5, 0.95f, 0}, {2.0, 1.0f, 0}, {3.0, 1.0f, 0}, {4.0, 0.9f, 1},
  };
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    // Steps only the difference from the previous sample, so the times must be listed in ascending
    // order.
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(handObject.transform().localScale().x, s.scale, 0.01f);
    EXPECT_NEAR(circle.color.a, s.alpha, 0.05f);
  }
}

}  // namespace
}  // namespace Quorix::UI
