// Pointer translation: pixels with y up, touch scaling, one primary pointer, and the
// synthetic mouse/touch duplicates dropped.
#include "platform/render/pointer_translator.h"

#include <gtest/gtest.h>

namespace render {
namespace {

using Kind = PointerChange::Kind;

// Coordinates are window points with y down, as SDL reports a mouse, not pixels. A which of 0
// stands for a real mouse; tests pass SDL_TOUCH_MOUSEID to make the copy SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// Finger positions are fractions of the window, 0 to 1 with y down, so they need no point-to-pixel
// scale. The default touch id merely has to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = finger;
  e.tfinger.touchId = touch;
  return e;
}

class PointerTranslatorTest : public ::testing::Test {
 protected:
  // A high-DPI window: 450 x 800 points drawn at 900 x 1600 pixels.
  void SetUp() override { t.SetWindowSize({450, 800}, {900, 1600}); }
  // GoogleTest builds a new fixture for each test, so no press is carried over from one test to
  // the next.
  PointerTranslator t;
};

TEST_F(PointerTranslatorTest, MouseBecomesPixelsWithYUp) {
  auto press = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_TRUE(press);
  EXPECT_EQ(press->kind, Kind::Press);
  // The scale is 900 / 450 = 2, and y is flipped before scaling: x = 100 * 2 = 200, y = (800 -
  // 200) * 2 = 1200.
  EXPECT_EQ(press->position, (Vec2{200, 1200}));
  auto move = t.Translate(MouseMotion(110, 150));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->kind, Kind::Move);
  EXPECT_EQ(move->position, (Vec2{220, 1300}));
  auto release = t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 150));
  ASSERT_TRUE(release);
  EXPECT_EQ(release->kind, Kind::Release);
  EXPECT_FALSE(t.held());
}

TEST_F(PointerTranslatorTest, TouchFractionsBecomePixels) {
  auto press = t.Translate(Finger(SDL_FINGERDOWN, 0.25f, 0.25f));
  ASSERT_TRUE(press);
  // The fractions apply to the pixel size directly: 0.25 * 900 = 225 and (1 - 0.25) * 1600 = 1200.
  EXPECT_EQ(press->position, (Vec2{225, 1200}));
  auto move = t.Translate(Finger(SDL_FINGERMOTION, 0.5f, 1.0f));
  ASSERT_TRUE(move);
  // A fraction of 1 in y is the bottom edge, which becomes 0 once y points up.
  EXPECT_EQ(move->position, (Vec2{450, 0}));
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERUP, 0.5f, 1.0f)));
}

TEST_F(PointerTranslatorTest, SyntheticDuplicatesAreDropped) {
  // SDL's mouse events made from a touch, and touches made from the mouse.
  EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID)));
  EXPECT_FALSE(t.held());
  // A real finger, then the mouse copy of its movement: only the finger counts.
  ASSERT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f)));
  EXPECT_FALSE(t.Translate(MouseMotion(50, 50, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  // The copied button-up must not end the finger's press, or a drag would stop while the finger is
  // still down.
  EXPECT_TRUE(t.held());
}

TEST_F(PointerTranslatorTest, OnlyThePrimaryPointerCounts) {
  ASSERT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1)));
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2)));
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERMOTION, 0.8f, 0.8f, 2)));
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERUP, 0.8f, 0.8f, 2)));
  EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)));  // the mouse waits too
  EXPECT_TRUE(t.held());
  // The ignored events of finger 2 and the mouse must leave finger 1 as the holder, so its own
  // lift is still reported.
  auto release = t.Translate(Finger(SDL_FINGERUP, 0.2f, 0.2f, 1));
  ASSERT_TRUE(release);
  EXPECT_EQ(release->kind, Kind::Release);
}

TEST_F(PointerTranslatorTest, RightButtonAndUnheldMotionDoNothing) {
  EXPECT_FALSE(t.Translate(MouseMotion(10, 10)));
  EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
  // The right button started no press, so this left release has nothing to end.
  EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 10)));
}

TEST_F(PointerTranslatorTest, CancelReleasesWhereThePointerWas) {
  // With nothing held there is no release to report, so the result is empty.
  EXPECT_FALSE(t.Cancel());
  t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  t.Translate(MouseMotion(120, 200));
  auto release = t.Cancel();
  ASSERT_TRUE(release);
  EXPECT_EQ(release->kind, Kind::Release);
  // The release takes the last move, not the press: 120 * 2 = 240 and (800 - 200) * 2 = 1200.
  EXPECT_EQ(release->position, (Vec2{240, 1200}));
  EXPECT_FALSE(t.held());
}

}  // namespace
}  // namespace render
