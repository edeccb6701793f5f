// The fading panel: fades from the alpha it has now, and a Show drops a pending deactivation.
#include "ui/canvas_group_ui.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Drives a panel that starts inactive and transparent through Show and Hide, stepping the fixed
// clock between calls. The tests compare the group's alpha and the object's own active flag at
// moments inside and after the 0.2 s fade.
class CanvasGroupUITest : public EngineFixture {
 protected:
  CanvasGroupUITest() {
    SceneObject& object = Create("Panel", false);
    group = &object.AddComponentWith<PanelGroup>([](PanelGroup& g) { g.alpha = 0; });
    panel = &object.AddComponentWith<CanvasGroupUI>([this](CanvasGroupUI& p) { p.canvasGroup = group; });
  }
  bool active() const { return panel->object().activeSelf(); }

  PanelGroup* group = nullptr;
  CanvasGroupUI* panel = nullptr;
};

TEST_F(CanvasGroupUITest, ShowActivatesAtOnceAndFadesInOverFadeTime) {
  panel->Show();
  EXPECT_TRUE(active());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  StepSeconds(0.1);
  // Six frames are half of the 0.2 s fade; the nine that follow bring it to 0.25 s, past the end.
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(CanvasGroupUITest, HideDuringTheFadeInFadesOutFromWhereItIsOverTheFullTime) {
  panel->Show();
  StepSeconds(0.1);
  const float reached = group->alpha;
  panel->Hide();
  Step();
  EXPECT_LT(group->alpha, reached);
  EXPECT_GT(group->alpha, 0);
  // With the frame above this makes 10 frames, about 0.167 s. A fade shortened to match the half
  // alpha would have ended by now.
  StepSeconds(0.15);  // 0.2 s after the Hide would not have passed yet
  EXPECT_TRUE(active());
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(active());
}

TEST_F(CanvasGroupUITest, ShowDuringTheFadeOutDropsThePendingDeactivation) {
  panel->Show();
  StepSeconds(0.3);
  panel->Hide();
  StepSeconds(0.1);
  panel->Show();
  // Long enough for the deactivation set up by the Hide to have happened if it were still pending.
  StepSeconds(1);
  EXPECT_TRUE(active());
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(CanvasGroupUITest, HideOnAnInactivePanelDoesNothing) {
  panel->Hide();
  Step(30);
  EXPECT_FALSE(active());
  EXPECT_FALSE(Log::Contains(LogLevel::Warning, ""));
}

}  // namespace
