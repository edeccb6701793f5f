// Touch input: the four events through the pointer dispatch, and the swipe classification.
#include "gameplay/input_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using Dir = InputSystem::SwipeDirection;

// Drives a touch pad in two ways: pointer moves that pass through the dispatch of a stepped frame,
// and direct calls of Swipe with points set by hand. The fixture subscribes to the four events and
// collects them in events, swipes and drags, so a test can check their order as well as their
// absence. Each press, move and release gets a frame of its own.
class InputSystemTest : public EngineFixture {
 protected:
  InputSystemTest() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    SceneObject& cameraObject = Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& pad = Create("InputSystem", true, &canvas.transform());
    // The pad fills the canvas, so the screen positions pressed in the tests land on it.
    pad.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    pad.AddComponentWith<Image>([](Image& i) { i.color = Color::Clear(); });
    input = &pad.AddComponentWith<InputSystem>([this](InputSystem& s) { s._mainCamera = camera; });
    input->OnTouch.Add([this] { events.push_back("touch"); });
    input->OnRelease.Add([this] { events.push_back("release"); });
    input->OnSwipe.Add([this](Dir d) { swipes.push_back(d); });
    input->OnDragAction.Add([this](Vec2 d) { drags.push_back(d); });
  }

  Camera* camera = nullptr;
  InputSystem* input = nullptr;
  std::vector<std::string> events;
  std::vector<Dir> swipes;
  std::vector<Vec2> drags;
};

// Calls Swipe without a pointer. The larger of |dx| and |dy| picks the axis and its sign the
// direction; for (-3, 2.9) that is Left, since 3 exceeds 2.9. A tie raises no event.
TEST_F(InputSystemTest, SwipeTable) {
  struct Case {
    Vec3 from, to;
    std::optional<Dir> expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, std::nullopt},             // no movement
      {{0, 0, 0}, {1, 1, 0}, std::nullopt},             // |dx| = |dy|
      {{2, 2, 0}, {0, 4, 0}, std::nullopt},             // |dx| = |dy|, left and up
      {{0, 0, 0}, {1e-6f, 0, 0}, Dir::Right},           // however small
      {{0, 0, 0}, {-1e-6f, 0, 0}, Dir::Left},
      {{0, 0, 0}, {0, 3, 0}, Dir::Up},
      {{0, 0, 0}, {0, -3, 0}, Dir::Down},
      {{0, 0, 0}, {3, -1, 0}, Dir::Right},
      {{0, 0, 0}, {1, -3, 0}, Dir::Down},
      {{0, 0, 0}, {-3, 2.9f, 0}, Dir::Left},
      {{0, 0, 0}, {0, 0, 5}, std::nullopt},             // depth is not part of it
  };
  for (const Case& c : cases) {
    // The list grows across calls, so it starts empty for each case.
    swipes.clear();
    input->_startTouchPosition = c.from;
    input->_endTouchPosition = c.to;
    input->Swipe();
    if (c.expected) {
      // Comparing the whole list also proves that the event came exactly once.
      EXPECT_EQ(swipes, std::vector<Dir>{*c.expected}) << c.to.x << "," << c.to.y;
    } else {
      EXPECT_TRUE(swipes.empty()) << c.to.x << "," << c.to.y;
    }
  }
}

TEST_F(InputSystemTest, PressAndReleaseAtOnePointIsATouchAndAReleaseOnly) {
  Pointer::Press({360, 640});
  Step();
  Pointer::Release();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "release"}));
  // Both ends convert to the same point, so dx and dy are both 0, which counts as a tie.
  EXPECT_TRUE(swipes.empty());
  EXPECT_TRUE(drags.empty());
}

TEST_F(InputSystemTest, ThePressToReleaseMovementIsClassifiedInWorldUnits) {
  const struct {
    Vec2 to;
    Dir expected;
  } cases[] = {{{500, 660}, Dir::Right}, {{200, 600}, Dir::Left}, {{370, 900}, Dir::Up}, {{350, 300}, Dir::Down}};
  // The first case moves (140, 20) pixels and the last (-10, -340). The conversion scales both
  // axes alike, so the longer one in pixels is also the longer one in world units.
  for (const auto& c : cases) {
    swipes.clear();
    Pointer::Press({360, 640});
    Step();
    Pointer::MoveTo(c.to);
    Step();
    Pointer::Release();
    Step();
    EXPECT_EQ(swipes, std::vector<Dir>{c.expected}) << c.to.x << "," << c.to.y;
  }
  // The points are the camera's conversions at its near plane.
  const Vec3 expected = camera->ScreenToWorldPoint({350, 300, camera->nearClipPlane});
  // The last case released at (350, 300), and the end point keeps that value after the event.
  EXPECT_FLOAT_EQ(input->_endTouchPosition.x, expected.x);
  EXPECT_FLOAT_EQ(input->_endTouchPosition.y, expected.y);
  EXPECT_FLOAT_EQ(input->_endTouchPosition.z, camera->nearClipPlane);
}

TEST_F(InputSystemTest, DragsCarryTheMovementAndARestingPointerRaisesNone) {
  Pointer::Press({360, 640});
  Step();
  Pointer::MoveTo({380, 630});
  Step();
  Step(10);  // held, resting
  Pointer::MoveTo({370, 650});
  Step();
  // Each drag is measured from the previous position, not from the press: (370, 650) - (380, 630)
  // is (-10, 20). The ten resting frames in between add no entry.
  EXPECT_EQ(drags, (std::vector<Vec2>{{20, -10}, {-10, 20}}));
  EXPECT_EQ(events, std::vector<std::string>{"touch"});
}

TEST_F(InputSystemTest, TheFirstOneCreatedStaysRegistered) {
  EXPECT_EQ(InputSystem::Instance, input);
  InputSystem& second = Create("second").AddComponent<InputSystem>();
  EXPECT_EQ(InputSystem::Instance, input);
  Destroy(input->object());
  Step();
  // The second one still exists here but is not promoted: registration happens only when a
  // component is created.
  EXPECT_EQ(InputSystem::Instance, nullptr) << "cleared when it goes, never left dangling";
  InputSystem& third = Create("third").AddComponent<InputSystem>();
  EXPECT_EQ(InputSystem::Instance, &third) << "the next one created while none is registered";
  (void)second;
}

TEST_F(InputSystemTest, WithoutACameraThePointsStayAndAWarningIsLogged) {
  input->_mainCamera = nullptr;
  input->_startTouchPosition = {1, 2, 3};
  Pointer::Press({100, 100});
  Step();
  EXPECT_EQ(input->_startTouchPosition, (Vec3{1, 2, 3}));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "_mainCamera"));
  // The touch is still raised; only the conversion of the point is left out.
  EXPECT_EQ(events, std::vector<std::string>{"touch"});
}

}  // namespace
