// Tutorial_HoldToMove: press, slide to one side, across, back and release in every cycle.
#include "ui/tutorial_hold_to_move.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace Quorix::UI {
namespace {

class HoldToMoveTest : public EngineFixture {};

TEST_F(HoldToMoveTest, EachCycleEndsAtScaleOneAndPivotCentreAfterReachingBothSides) {
  SceneObject& o = Create("Hold", false);
  SceneObject& handObject = Create("Hand", true, &o.transform());
  RectTransform& hand = handObject.AddComponent<RectTransform>();
  Tutorial_HoldToMove& hint = o.AddComponentWith<Tutorial_HoldToMove>([&hand](Tutorial_HoldToMove& h) {
    h.hand = &hand;
    h.moveTime = 1;
    h.pressTime = 0.25f;
    h.interval = 0.5f;
  });
  hint.Play();
  // Period 0.5 + 2 + 0.5 = 3 s; the chain itself takes 2.5 s and a few frames.
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    float lowest = 1, highest = 0, smallest = 1;
    for (int frame = 0; frame < 170; ++frame) {  // 2.83 s: past the chain's end, before the next press
      Step();
      lowest = std::min(lowest, hand.pivot.x);
      highest = std::max(highest, hand.pivot.x);
      smallest = std::min(smallest, handObject.transform().localScale().x);
    }
    EXPECT_NEAR(lowest, 0, 1e-3f);
    EXPECT_NEAR(highest, 1, 1e-3f);
    EXPECT_NEAR(smallest, 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(hand.pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(hand.pivot.y, 0.5f);
    const Vec3 scale = handObject.transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1);
    EXPECT_FLOAT_EQ(scale.y, 1);
    EXPECT_FLOAT_EQ(scale.z, 1);
    Step(10);  // to the start of the next cycle
  }
}

TEST_F(HoldToMoveTest, HidingTheHintStopsTheAnimation) {
  SceneObject& o = Create("Hold", false);
  RectTransform& hand = Create("Hand", true, &o.transform()).AddComponent<RectTransform>();
  Tutorial_HoldToMove& hint = o.AddComponentWith<Tutorial_HoldToMove>([&hand](Tutorial_HoldToMove& h) {
    h.hand = &hand;
  });
  hint.Play();
  StepSeconds(0.6);
  o.SetActive(false);
  const float pivot = hand.pivot.x;
  StepSeconds(3);
  EXPECT_FLOAT_EQ(hand.pivot.x, pivot);
}

}  // namespace
}  // namespace Quorix::UI
