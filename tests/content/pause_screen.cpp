// The pause screen: it holds the game until a tap, and the tap reaches nothing below it.
#include "content/pause_screen.h"

#include <gtest/gtest.h>

#include "content/main_scene.h"
#include "gameplay/input_system.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"
#include "ui/pause_screen.h"

namespace {

class PauseScreenTest : public EngineFixture {
 protected:
  PauseScreenTest() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    AddInputAndCamera(scene());
    Step();
    InputSystem::Instance->OnTouch.Add([this] { ++touches; });
  }
  int touches = 0;
};

TEST_F(PauseScreenTest, ATapContinuesAndDoesNotReachTheGame) {
  ShowPauseScreen(scene());
  ShowPauseScreen(scene());  // coming back twice shows one screen
  Step();
  ASSERT_TRUE(PauseScreen::Shown());
  Pointer::Press({360, 640});
  Step();
  Pointer::Release();
  Step(2);
  EXPECT_FALSE(PauseScreen::Shown());
  EXPECT_EQ(touches, 0) << "the tap that continues is the pause screen's";

  Pointer::Press({360, 640});
  Step();
  Pointer::Release();
  Step();
  EXPECT_EQ(touches, 1) << "after it, the game takes the pointer again";
}

TEST_F(PauseScreenTest, OnlyOneIsShownAtATime) {
  SceneObject& first = ShowPauseScreen(scene());
  EXPECT_EQ(&ShowPauseScreen(scene()), &first);
}

}  // namespace
