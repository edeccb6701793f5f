// KeySteering: keys and stick become a finger's press, steady drags and release, never over a
// button and never while the mouse holds the pointer.
#include "platform/input/key_steering.h"

#include <gtest/gtest.h>

#include "platform/input/pointer.h"
#include "platform/input/pointer_handlers.h"
#include "platform/input/ui_event_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

class DragRecorder : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  int downs = 0, ups = 0, drags = 0;
  float dragged = 0;
  void OnPointerDown(const PointerEvent&) override { ++downs; }
  void OnPointerUp(const PointerEvent&) override { ++ups; }
  void OnDrag(const PointerEvent& e) override {
    ++drags;
    // Summed in screen pixels with its sign, so drags to the left take away from earlier ones to
    // the right.
    dragged += e.delta.x;
  }
};

class KeySteeringTest : public EngineFixture {
 protected:
  KeySteeringTest() {
    Canvas::SetScreenSize({360, 640});  // half the reference size: 0.5 pixels per canvas unit
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& layer = Create("Input", true, &canvas.transform());
    layer.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    layer.AddComponent<Image>();
    recorder = &layer.AddComponent<DragRecorder>();
  }
  // The screen size is static and would otherwise carry over into later tests.
  ~KeySteeringTest() override { Canvas::SetScreenSize(Canvas::kReferenceResolution); }

  // Frames as the window runs them: steering first, then the engine's frame.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Must come before Step, so that the pointer input made here is handled in the same frame;
      // the count of drags below depends on it.
      steering.Frame(static_cast<float>(kFrame));
      Step();
    }
  }

  KeySteering steering;
  DragRecorder* recorder = nullptr;
};

TEST_F(KeySteeringTest, AHeldKeyIsAPressSteadyDragsAndAReleaseOnLettingGo) {
  steering.SetRight(true);
  Run(60);
  EXPECT_EQ(recorder->downs, 1);
  EXPECT_EQ(recorder->drags, 60) << "the first frame drags already";
  // Sixty frames make one second, and the factor 0.5 turns canvas units into pixels: 600 units are
  // 300 pixels.
  EXPECT_NEAR(recorder->dragged, KeySteering::kCanvasUnitsPerSecond * 0.5f, 0.5f);
  EXPECT_TRUE(Pointer::IsHeld());
  steering.SetRight(false);
  Run(1);
  EXPECT_EQ(recorder->ups, 1);
  EXPECT_FALSE(Pointer::IsHeld());

  steering.SetLeft(true);
  Run(30);
  // The sum isn't reset: 300 pixels to the right less 150 to the left leaves 150.
  EXPECT_NEAR(recorder->dragged, KeySteering::kCanvasUnitsPerSecond * 0.25f, 0.5f) << "back by half";
}

TEST_F(KeySteeringTest, StickBeyondTheDeadZoneSteersInProportion) {
  struct Case {
    float stick;
    float perSecond;  // canvas units
  };
  // 0.2 lies within the dead zone. Beyond it the speed is the plain share of the full 600, so 0.5
  // gives 300, and a stick value of 3 is limited to 1.
  const Case cases[] = {{0.2f, 0}, {-0.2f, 0}, {0.5f, 300}, {-1, -600}, {3, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    recorder->dragged = 0;
    steering.SetStick(c.stick);
    Run(60);
    EXPECT_NEAR(recorder->dragged, c.perSecond * 0.5f, 0.5f);
    // Centring the stick lifts the finger, so the next case starts with a press of its own.
    steering.SetStick(0);
    Run(1);
    EXPECT_FALSE(Pointer::IsHeld());
  }
}

TEST_F(KeySteeringTest, NeverPressesAButtonAndWaitsForTheMouse) {
  // The panel covers the whole layer, so wherever the finger would be put down, it would land on
  // the button.
  SceneObject& panel = Create("Panel", true, &recorder->transform());
  panel.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  panel.AddComponent<Image>();
  int clicks = 0;
  panel.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
  steering.SetRight(true);
  Run(10);
  steering.SetRight(false);
  Run(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(recorder->downs, 0);

  // With the button out of the way, the busy mouse is the only thing left to hold the press back.
  panel.SetActive(false);
  steering.SetPointerBusy(true);
  steering.SetRight(true);
  Run(10);
  EXPECT_EQ(recorder->downs, 0);
  steering.SetPointerBusy(false);
  // The key has been down all along, so the press starts as soon as the pointer is free, without a
  // new key event.
  Run(1);
  EXPECT_EQ(recorder->downs, 1);
}

}  // namespace
