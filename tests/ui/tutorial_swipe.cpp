// Tutorial_Swipe: half-swipes of moveTime / 2, a new swipe every moveTime.
#include "ui/tutorial_swipe.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace Quorix::UI {
namespace {

class SwipeTest : public EngineFixture {};

TEST_F(SwipeTest, EachHalfSwipeLastsHalfASecondAndASwipeBeginsEverySecond) {
  SceneObject& o = Create("Swipe", false);
  SceneObject& handObject = Create("Hand", true, &o.transform());
  RectTransform& rect = handObject.AddComponent<RectTransform>();
  Image& hand = handObject.AddComponentWith<Image>([](Image& i) { i.color = Color(1, 0, 0, 1); });
  Tutorial_Swipe& swipe = o.AddComponentWith<Tutorial_Swipe>([&hand](Tutorial_Swipe& s) {
    s.hand = &hand;
    s.moveTime = 1;
  });
  swipe.Play();
  // Opaque at the centre at the start of each swipe, faded out at one side halfway, back at the
  // centre and fading to the other side after that.
  struct Sample {
    double at;
    float pivotX, alpha;
  };
  // Sampled in the middle of each half, away from the frame on which a half begins; each timed
  // wait resumes on the first frame after its end, so the swipes drift by up to a frame each.
  const Sample samples[] = {
      {0.0, 0.5f, 1},     {0.25, 0.25f, 0.5f}, {0.75, 0.75f, 0.5f}, {1.25, 0.25f, 0.5f},
      {1.75, 0.75f, 0.5f}, {2.25, 0.25f, 0.5f}, {2.75, 0.75f, 0.5f},
  };
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(rect.pivot.x, s.pivotX, 0.08f);
    EXPECT_NEAR(rect.pivot.y, 0.5f, 1e-6f);
    EXPECT_NEAR(hand.color.a, s.alpha, 0.16f);
    EXPECT_FLOAT_EQ(hand.color.r, 1);
  }
}

}  // namespace
}  // namespace Quorix::UI
