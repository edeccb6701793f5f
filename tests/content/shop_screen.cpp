// The shop screen: a row of cells fills the grid's width exactly, the cells keep the card's
// shape; the grid holds the skins there are, owned ones say so in place of their price, and an
// unlock the coins do not reach looks unavailable and says why when tapped.
#include <gtest/gtest.h>

#include "platform/ui/panel_group.h"
#include "platform/ui/text_label.h"
#include "save/sls.h"
#include "tests/content/main_scene_fixture.h"
#include "ui/scalable_grid_layout_group.h"

namespace {

class ShopScreenTest : public MainSceneFixture {
 protected:
  void OpenShop() {
    Tap("ShopButton");
    StepSeconds(0.5);
  }
  // The texts a player sees on a grid cell, in tree order.
  std::vector<std::string> VisibleTexts(Transform& cell) {
    std::vector<std::string> texts;
    for (TextLabel* label : cell.object().GetComponentsInChildren<TextLabel>(false)) {
      if (label->object().activeInHierarchy() && !label->text.empty()) texts.push_back(label->text);
    }
    return texts;
  }
  float UnlockAlpha() { return Find("UnlockButton")->GetComponent<PanelGroup>()->alpha; }
  bool Shown(const std::string& name) {
    SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  std::string Notice() { return Find("Notice")->GetComponent<TextLabel>()->text; }
};

using Texts = std::vector<std::string>;

TEST_F(ShopScreenTest, TheGridHoldsTheSkinsThereAreAndOwnedOnesShowNoPrice) {
  Start();
  OpenShop();
  const auto& cells = Find("Grid")->transform().children();
  ASSERT_EQ(cells.size(), 3u);  // three skins, no cell that could never be had
  EXPECT_EQ(VisibleTexts(*cells[0]), (Texts{"Goldie", "SELECTED"}));
  EXPECT_EQ(VisibleTexts(*cells[1]), (Texts{"Ruby", "500"}));

  SLS::Data()->Game.Coins.SetValue(1000);
  Tap("UnlockButton");
  Tap("UnlockButton");
  int selected = 0;
  for (Transform* cell : cells) {
    const Texts texts = VisibleTexts(*cell);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1], "500") << texts[0];  // every skin is owned now
    selected += texts[1] == "SELECTED";
  }
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(VisibleTexts(*cells[0]), (Texts{"Goldie", "OWNED"}));  // the new skin is worn
}

TEST_F(ShopScreenTest, AnUnlockTheCoinsDoNotReachLooksUnavailableAndATapSaysWhy) {
  Start(R"({"Game":{"Coins":{"Value":420}}})");
  OpenShop();
  EXPECT_LT(UnlockAlpha(), 1);
  EXPECT_FALSE(Shown("Notice"));
  Tap("UnlockButton");
  EXPECT_TRUE(Shown("Notice"));
  EXPECT_EQ(Notice(), "You need 500 coins to unlock a skin");
  EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 420);
  StepSeconds(3);
  EXPECT_FALSE(Shown("Notice"));

  SLS::Data()->Game.Coins.SetValue(520);  // as the shop's video pays 100
  EXPECT_FLOAT_EQ(UnlockAlpha(), 1);
  Tap("UnlockButton");
  EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 20);
  EXPECT_FALSE(Shown("Notice"));
}

TEST_F(ShopScreenTest, ARowOfCellsFillsTheGridsWidth) {
  Start();
  Tap("ShopButton");
  StepSeconds(0.5);
  SceneObject* grid = Find("Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetComponent<ScalableGridLayoutGroup>(), nullptr);
  const Rect area = grid->GetComponent<RectTransform>()->WorldRect();
  const auto& cells = grid->transform().children();
  ASSERT_GE(cells.size(), 3u);
  const Rect first = cells[0]->object().GetComponent<RectTransform>()->WorldRect();
  const Rect third = cells[2]->object().GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(first.x, area.x, 0.01f);
  EXPECT_NEAR(third.x + third.width, area.x + area.width, 0.01f);
  EXPECT_NEAR(first.height / first.width, 200.0f / 190.0f, 1e-3f);
}

}  // namespace
