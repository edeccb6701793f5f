// The skin progress panel in the main scene: its gift aims at a skin that exists, even on a save
// whose shop was never opened, and a first launch writes nothing to get there.
#include <gtest/gtest.h>

#include "game/level_controller.h"
#include "meta/daily_mission.h"
#include "tests/content/main_scene_fixture.h"

namespace {

class SkinProgressPanelTest : public MainSceneFixture {
 protected:
  bool Shown(const std::string& name) {
    SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  // Wins the level on the spot and declines the x3 video: the progress panel opens.
  void WinAndDecline() {
    LevelController::Instance->playing = true;
    LevelController::Instance->SetWin();
    StepSeconds(2.5);
    ASSERT_TRUE(Shown("NoThanks"));
    Tap("NoThanks");
    StepSeconds(1.5);
  }
};

TEST_F(SkinProgressPanelTest, AFirstLaunchHasTheShopsRecordsInMemoryAndWritesNothing) {
  Start();
  StepSeconds(3);
  EXPECT_FALSE(store.HasKey("Data"));
  ASSERT_EQ(SLS::Data()->ShopData.Items.size(), 3u);
  EXPECT_EQ(SLS::Data()->ShopData.GetLockedItems().size(), 2u);  // the first skin is open from the start
}

TEST_F(SkinProgressPanelTest, TheFifthWinOffersALockedSkinThoughTheShopWasNeverOpened) {
  Start(R"({"Game":{"Level":{"Value":4}}})");
  WinAndDecline();
  ASSERT_TRUE(Shown("GiftButton"));
  const int32_t target = SLS::Data()->Game.ShowRandomSkin.Value();
  EXPECT_TRUE(target == 2 || target == 3) << target;
  EXPECT_NE(DailyMission::Instance->dailyImage->sprite, "coin");
}

}  // namespace
