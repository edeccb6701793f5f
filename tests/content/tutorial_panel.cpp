// The tutorial in the main scene: the first level's hints play until the first drag and are
// recorded as passed at the first level end; a passed tutorial shows nothing.
#include "content/tutorial_panel.h"

#include <gtest/gtest.h>

#include "game/level_controller.h"
#include "platform/ui/text_label.h"
#include "tests/content/main_scene_fixture.h"

namespace {

class TutorialPanelTest : public MainSceneFixture {};

TEST_F(TutorialPanelTest, TheFirstLevelTypesTheHintAndShowsTheHandUntilTheFirstDrag) {
  Start();
  SceneObject* hand = Find("HoldToMove");
  SceneObject* typed = Find("TypeText");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(hand->activeInHierarchy());
  StepSeconds(1.5);
  EXPECT_EQ(typed->GetComponent<TextLabel>()->text, "Swipe to steer");

  Pointer::Press({360, 640});
  for (int i = 0; i < 10; ++i) {
    Pointer::MoveTo({360.0f + 10 * static_cast<float>(i), 640});
    Step();
  }
  ASSERT_TRUE(LevelController::Instance->playing);
  StepSeconds(0.5);
  EXPECT_FALSE(Find("Tutorial")->activeInHierarchy()) << "the panel faded out with the run's start";
}

TEST_F(TutorialPanelTest, APassedTutorialShowsNoHints) {
  SaveLoadData passed;
  passed.TutorialData.Passed.value = {0};
  Start(SaveText(passed));
  StepSeconds(1);
  EXPECT_FALSE(Find("HoldToMove")->activeInHierarchy());
  EXPECT_FALSE(Find("TypeText")->activeInHierarchy());
}

}  // namespace
