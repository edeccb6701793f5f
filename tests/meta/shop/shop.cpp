// The skin shop: the grid and its stored records, selecting, the random unlock and its price.
#include "meta/shop/shop.h"

#include <gtest/gtest.h>

#include "tests/meta/meta_fixture.h"

namespace {

using Quorix::Shop::ShopItemView;

// Runs the shop inside a fully built game. A stored document goes in as text, start-up turns it
// into records, cells and figures, and the tests act through the shop or its cells and read the
// document, the grid, the preview and the worn skin back. StartWith has to come before the other
// helpers, which look into objects the build creates. A test that launches twice calls Relaunch in
// between; the store outlives the engine, so it carries the document across.
class ShopTest : public MetaFixture {
 protected:
  // With the figures hidden after start-up, a shown figure means SetSkins was called.
  void StartWith(const SaveLoadData& stored) {
    // The text must be in the store before the start-up steps run, because they work from what is
    // stored.
    store.SetText("Data", SaveText(stored));
    BuildGame();
    BuildFigures();
    Step(4);  // start-up, and the first video loaded
    // WornSkin() reads 0 from here on, so a later 1 proves the current skin was put on again and
    // is not left over from start-up.
    HideFigures();
  }
  // The old engine is destroyed before the new one is made, so two never exist at once. The model
  // pointers belong to the old build and must go too, or Unlocked would index stale entries.
  void Relaunch() {
    engine.reset();
    engine = std::make_unique<Engine>();
    models.clear();
  }
  // The index counts from zero: model 0 is skin 1 with item id 101, model 2 is skin 3 with id 103.
  bool Unlocked(int i) { return models[static_cast<size_t>(i)]->ShopItemData()->IsUnlocked.Value(); }
  std::vector<ShopItemView*> Cells() {
    std::vector<ShopItemView*> cells;
    for (Transform* child : shop->container->transform().children()) {
      cells.push_back(child->object().GetComponent<ShopItemView>());
    }
    return cells;
  }
  std::vector<std::string> Preview() {
    std::vector<std::string> names;
    for (Transform* child : shop->renderContainer->transform().children()) {
      // A replaced figure can remain a child until its destruction is carried out, so those
      // already marked are left out.
      if (!child->object().destroyPending()) names.push_back(child->object().name());
    }
    return names;
  }
  static bool On(const Ref<Image>& i) { return i->object().activeSelf(); }
  static bool On(const Ref<RectTransform>& r) { return r->object().activeSelf(); }
};

TEST_F(ShopTest, BuildsOneCellPerItemWithItsRecordAndPreviewsTheCurrentSkin) {
  StartWith(SaveLoadData{});
  ASSERT_EQ(Doc().ShopData.Items.size(), 3u);
  EXPECT_EQ(Doc().ShopData.Items[1]->IdRef.Value(), 102);
  EXPECT_TRUE(Unlocked(0));
  EXPECT_FALSE(Unlocked(1));
  ShopItemView* first = CellOf(101);
  EXPECT_TRUE(On(first->outline));
  EXPECT_FALSE(On(first->curtain));
  EXPECT_EQ(first->costText->text, "500");
  EXPECT_EQ(first->nameText->text, "Skin 1");
  EXPECT_EQ(first->image->sprite, "skin1");
  EXPECT_TRUE(On(CellOf(102)->curtain));
  EXPECT_EQ(Preview(), std::vector<std::string>{"Figure 1"});
}

TEST_F(ShopTest, UnlockRandomNeedsFiveHundredCoins) {
  struct Case {
    // The price is tested from both sides: 499 is refused and kept, 500 leaves exactly 0, and 1700
    // leaves 1200.
    int32_t coins, after;
    bool unlocks;
  } cases[] = {{499, 499, false}, {500, 0, true}, {1700, 1200, true}};
  for (const Case& c : cases) {
    Relaunch();
    SaveLoadData stored;
    stored.Game.Coins.value = c.coins;
    StartWith(stored);
    shop->UnlockRandom();
    EXPECT_EQ(Coins(), c.after) << c.coins;
    // Skin 1 is open from the start, so the random pick falls on skin 2 or 3 and either one
    // counts.
    EXPECT_EQ(Unlocked(1) || Unlocked(2), c.unlocks) << c.coins;
    if (!c.unlocks) {
      EXPECT_EQ(WornSkin(), 0);
      continue;
    }
    const int32_t skin = Doc().Game.CurSkinId.Value();
    EXPECT_TRUE(skin == 2 || skin == 3) << skin;
    EXPECT_EQ(WornSkin(), skin);
    EXPECT_EQ(Preview(), std::vector<std::string>{"Figure " + std::to_string(skin)});
    EXPECT_TRUE(On(CellOf(100 + skin)->outline));
    EXPECT_FALSE(On(CellOf(100 + skin)->curtain));
    EXPECT_FALSE(On(CellOf(101)->outline));
  }
}

TEST_F(ShopTest, WithEverySkinUnlockedTheUnlockKeepsTheCoinsShowsUnavailableAndSaysWhy) {
  SaveLoadData stored;
  // Two unlocks cost 1000 and leave 500, which still covers the price. The third refusal can
  // therefore only come from having nothing left to unlock.
  stored.Game.Coins.value = 1500;
  StartWith(stored);
  EXPECT_FLOAT_EQ(unlockGroup->alpha, 1);
  shop->UnlockRandom();
  shop->UnlockRandom();
  ASSERT_TRUE(Unlocked(1) && Unlocked(2));
  EXPECT_EQ(Coins(), 500);
  EXPECT_LT(unlockGroup->alpha, 1);
  EXPECT_FALSE(shop->CanUnlock());
  EXPECT_FALSE(notice->object().activeSelf());
  shop->UnlockRandom();
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(notice->object().activeSelf());
  EXPECT_EQ(notice->text, "Every skin is unlocked");
}

TEST_F(ShopTest, TheUnlockLooksUnavailableWhileTheCoinsDoNotReachItsPrice) {
  SaveLoadData stored;
  stored.Game.Coins.value = 400;
  StartWith(stored);
  EXPECT_LT(unlockGroup->alpha, 1);
  shop->UnlockRandom();
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(notice->text, "You need 500 coins to unlock a skin");
  Doc().Game.Coins.SetValue(500);
  EXPECT_FLOAT_EQ(unlockGroup->alpha, 1);
  shop->object().SetActive(false);
  Doc().Game.Coins.SetValue(100);  // a closed shop no longer follows the coins
  EXPECT_FLOAT_EQ(unlockGroup->alpha, 1);
  // Opening the shop again reads the coins afresh: 100 is below 500, so the button dims without
  // another change of the coins.
  shop->object().SetActive(true);
  EXPECT_LT(unlockGroup->alpha, 1);
}

TEST_F(ShopTest, ClickingTheSelectedCellOrALockedCellChangesNothing) {
  StartWith(SaveLoadData{});
  CellOf(101)->button->Click();
  CellOf(102)->button->Click();
  EXPECT_EQ(Doc().Game.CurSkinId.Value(), 1);
  EXPECT_EQ(WornSkin(), 0);
  EXPECT_TRUE(On(CellOf(101)->outline));
  EXPECT_EQ(Preview(), std::vector<std::string>{"Figure 1"});
}

TEST_F(ShopTest, ClickingAnUnlockedCellSelectsWearsAndPreviewsIt) {
  StartWith(SaveLoadData{});
  // The record is unlocked directly, so neither coins nor the random pick play a part in the
  // click.
  Doc().ShopData.Items[2]->IsUnlocked.SetValue(true);
  CellOf(103)->button->Click();
  EXPECT_EQ(Doc().Game.CurSkinId.Value(), 3);
  EXPECT_EQ(WornSkin(), 3);
  EXPECT_FALSE(On(CellOf(101)->outline));
  EXPECT_TRUE(On(CellOf(103)->outline));
  Step();
  EXPECT_EQ(Preview(), std::vector<std::string>{"Figure 3"});
}

TEST_F(ShopTest, OpenOnStartWinsOverAStoredLockAndStoredUnlocksStayAcrossLaunches) {
  SaveLoadData stored;
  // The store holds records for 101 and 103 but none for 102, so start-up has to keep two and add
  // one to reach three.
  stored.ShopData.Items.push_back(std::make_unique<ShopItemData>(101, 1));  // locked in the store
  auto unlocked = std::make_unique<ShopItemData>(103, 3);
  unlocked->IsUnlocked.value = true;
  stored.ShopData.Items.push_back(std::move(unlocked));
  StartWith(stored);
  EXPECT_TRUE(Unlocked(0));
  EXPECT_FALSE(Unlocked(1));
  EXPECT_TRUE(Unlocked(2));
  EXPECT_EQ(Doc().ShopData.Items.size(), 3u);  // one record per item, none doubled

  Doc().Game.Coins.SetValue(5);  // a change, so that the document is written
  // Time must pass before Relaunch, since only what has reached the store survives the old engine.
  StepSeconds(1.5);
  Relaunch();
  // StartWith is not used here, as it would overwrite the saved text that this second launch is
  // meant to read.
  BuildGame();
  BuildFigures();
  Step(4);  // start-up, and the first video loaded
  EXPECT_TRUE(Unlocked(0));
  EXPECT_FALSE(Unlocked(1));
  EXPECT_TRUE(Unlocked(2));
  EXPECT_EQ(Doc().ShopData.Items.size(), 3u);
}

TEST_F(ShopTest, FillerCellsAreCoveredAndInert) {
  fakeCells = 3;
  StartWith(SaveLoadData{});
  const std::vector<ShopItemView*> cells = Cells();
  ASSERT_EQ(cells.size(), 6u);
  // The three real items fill the first cells, so the fillers are cells 3 to 5.
  for (size_t i = 3; i < cells.size(); ++i) {
    EXPECT_TRUE(On(cells[i]->curtain));
    EXPECT_FALSE(On(cells[i]->outline));
    EXPECT_EQ(cells[i]->ShopItemModel(), nullptr);
    cells[i]->button->Click();
  }
  EXPECT_EQ(Doc().Game.CurSkinId.Value(), 1);
  EXPECT_EQ(WornSkin(), 0);
  EXPECT_EQ(shop->items.size(), 3u);
}

TEST_F(ShopTest, ClosingTheShopWearsTheCurrentSkinEvenWhenNothingChanged) {
  StartWith(SaveLoadData{});
  shop->object().SetActive(false);
  EXPECT_EQ(WornSkin(), 1);
}

TEST_F(ShopTest, AddMoneyPaysOneHundredForAWatchedVideoOnly) {
  // Readiness is set before the launch because start-up already loads the first video.
  SetVideoReady(false);
  StartWith(SaveLoadData{});
  shop->AddMoney();
  EXPECT_FALSE(VideoShown());
  EXPECT_EQ(Coins(), 0);

  Relaunch();
  SetVideoReady(true);
  StartWith(SaveLoadData{});
  shop->AddMoney();
  ASSERT_TRUE(WatchVideo());
  EXPECT_EQ(Coins(), 100);
}

TEST_F(ShopTest, ShowHidesTheShopButtonsWhenOneOfTheFirstItemsIsOpenOnStart) {
  StartWith(SaveLoadData{});
  shop->shopButtons = {unlock};
  shop->Show();
  EXPECT_TRUE(unlock->object().activeSelf());
  // The first item is open on start as well, yet the buttons stayed visible above; the flag on the
  // third item is what hides them. Show has to be called again for the new flag to count.
  models[2]->openOnStart = true;
  shop->Show();
  EXPECT_FALSE(unlock->object().activeSelf());
}

}  // namespace
