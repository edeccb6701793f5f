// UIAnimation: pulses from the first frame between the rest scale and endValue; Stop rests at 1.
#include "ui/ui_animation.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace {

class UIAnimationTest : public EngineFixture {};

TEST_F(UIAnimationTest, PulsesBackAndForthUntilStopThenRestsAtOne) {
  UIAnimation& pulse = Create("Gift").AddComponentWith<UIAnimation>([](UIAnimation& a) {
    a.duration = 0.5f;
    a.endValue = 1.2f;
    a.ease = Ease::Linear;
  });
  Transform& t = pulse.transform();
  float lowest = 2, highest = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    lowest = std::min(lowest, t.localScale().x);
    highest = std::max(highest, t.localScale().x);
    EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().y);
  }
  EXPECT_NEAR(highest, 1.2f, 0.01f);
  EXPECT_NEAR(lowest, 1.0f, 0.01f);
  pulse.Play();  // a second Play replaces the first pulse
  StepSeconds(0.3);
  pulse.Stop();
  StepSeconds(1);
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
