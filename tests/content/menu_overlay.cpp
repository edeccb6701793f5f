// The menu overlay as the main scene builds it: the top bar, the cover that never takes the
// pointer, the win panel paying with flying coins, and the shop opened and closed by its buttons,
// with the settings gear out of its way.
#include <gtest/gtest.h>

#include "game/level_controller.h"
#include "meta/coins_animator.h"
#include "meta/shop/shop.h"
#include "platform/input/ui_event_system.h"
#include "platform/ui/text_label.h"
#include "tests/content/main_scene_fixture.h"
#include "ui/settings_ui.h"

namespace {

class MenuOverlayTest : public MainSceneFixture {
 protected:
  std::string Text(const std::string& name) {
    SceneObject* o = Find(name);
    TextLabel* t = o ? o->GetComponentInChildren<TextLabel>(true) : nullptr;
    return t ? t->text : "<none>";
  }
  bool Shown(const std::string& name) {
    SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  size_t Coins() {
    size_t n = 0;
    engine->ForEachScene([&n](const Scene& s) {
      for (const auto& o : s.objects()) n += o->name() == "FlyingCoin" && !o->destroyPending();
    });
    return n;
  }
};

TEST_F(MenuOverlayTest, TopBarAndACoverThatNeverTakesThePointer) {
  Start();
  EXPECT_EQ(Text("LevelLabel"), "Level 1");
  EXPECT_EQ(Text("Count"), "0");
  Image* cover = Find("BlackCover")->GetComponent<Image>();
  EXPECT_FLOAT_EQ(cover->color.a, 0);
  EXPECT_FALSE(cover->raycastTarget);
  const Vec2 middle = Canvas::ScreenSize() * 0.5f;
  SceneObject* under = engine->System<UiEventSystem>().ElementAt(middle);
  EXPECT_TRUE(under == nullptr || under->name() != "BlackCover");
}

TEST_F(MenuOverlayTest, AWonLevelPaysOnTheWinPanelAndTheCoinsFlyToTheCounter) {
  Start();
  LevelController::Instance->playing = true;
  LevelController::Instance->SetWin();
  StepSeconds(0.3);
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_EQ(Text("Reward"), "+ 100 $");
  EXPECT_FALSE(Shown("NoThanks"));
  StepSeconds(2);
  ASSERT_TRUE(Shown("NoThanks"));
  Tap("NoThanks");
  EXPECT_EQ(Text("Count"), "100");
  EXPECT_EQ(Coins(), 10u);
  EXPECT_TRUE(Shown("DailyMission"));
  StepSeconds(2);
  EXPECT_EQ(Coins(), 0u);
  EXPECT_EQ(Text("LevelLabel"), "Level 2");
  EXPECT_FALSE(Shown("WinPanel"));
}

TEST_F(MenuOverlayTest, TheShopOpensWithItsGridAndPreviewAndCloses) {
  Start();
  ASSERT_TRUE(Shown("ShopButton"));
  Tap("ShopButton");
  Step();
  ASSERT_TRUE(Shown("Shop"));
  EXPECT_TRUE(Shown("ShopStage"));
  EXPECT_EQ(Find("Grid")->transform().childCount(), 3u);  // one cell per skin
  auto* shop = Find("Shop")->GetComponent<Quorix::Shop::Shop>();
  ASSERT_EQ(shop->items.size(), 3u);
  EXPECT_EQ(Find("Turntable")->transform().childCount(), 1u);  // the selected figure
  EXPECT_FALSE(shop->items.begin()->second->curtain->object().activeSelf());

  Tap("CloseButton");
  EXPECT_FALSE(Shown("Shop"));
  EXPECT_FALSE(Shown("ShopStage"));
}

TEST_F(MenuOverlayTest, TheGearStepsAsideWhileTheShopIsOpen) {
  Start();
  auto* settings = Find("MenuUI")->GetComponent<SettingsUI>();
  ASSERT_NE(settings, nullptr);
  // A closed panel stays out of sight: its backdrop never shows over the shop.
  Tap("ShopButton");
  for (int frame = 0; frame < 20; ++frame) {
    EXPECT_FLOAT_EQ(settings->underlayImage->color.a, 0) << frame;
    Step();
  }
  ASSERT_TRUE(Shown("Shop"));
  EXPECT_FALSE(Shown("SettingsButton"));
  Tap("CloseButton");
  EXPECT_TRUE(Shown("SettingsButton"));

  // An open panel closes with the gear, as a press of the gear would close it.
  Tap("SettingsButton");
  StepSeconds(0.3);
  ASSERT_TRUE(Shown("VibrationButton"));
  Tap("ShopButton");
  StepSeconds(0.3);
  EXPECT_FALSE(Shown("SettingsButton"));
  EXPECT_FALSE(Shown("VibrationButton"));
  EXPECT_FLOAT_EQ(settings->underlayImage->color.a, 0);
  EXPECT_FALSE(settings->settingsOpened);

  Tap("CloseButton");
  EXPECT_FALSE(Shown("Shop"));
  EXPECT_TRUE(Shown("SettingsButton"));
  Tap("SettingsButton");  // the first press after the shop opens the panel again
  StepSeconds(0.3);
  EXPECT_TRUE(Shown("VibrationButton"));
}

}  // namespace
