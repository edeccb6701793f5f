// The skin progress panel: progress by level, the offer at every fifth win, skip and claim paths
// and the target kept in the save document.
#include "meta/daily_mission.h"

#include <gtest/gtest.h>

#include "tests/meta/meta_fixture.h"

namespace {

class DailyMissionTest : public MetaFixture {
 protected:
  // Plays won levels until the panel offers its reward; returns the number of the offering win.
  int WinUntilOffer(int limit = 20) {
    for (int win = 1; win <= limit; ++win) {
      WinLevel();
      winPanel->Hide();
      StepSeconds(1.1);
      if (Shown(*gift)) return win;
    }
    return -1;
  }
  bool LogHas(const std::string& text) { return Log::Contains(LogLevel::Info, text); }
};

TEST_F(DailyMissionTest, ProgressPairsByLevel) {
  BuildGame();
  struct Case {
    int32_t level;
    float start, end;
  } cases[] = {{0, 0, 20}, {1, 20, 40}, {2, 40, 60}, {3, 60, 80}, {4, 80, 0}, {5, 0, 20}, {9, 80, 0}};
  for (const Case& c : cases) {
    const DailyMission::Progress p = mission->ProgressFor(c.level);
    EXPECT_FLOAT_EQ(p.start, c.start) << c.level;
    EXPECT_FLOAT_EQ(p.end, c.end) << c.level;
  }
  mission->levelsToUlock = 0;  // a broken authored value counts as 1 instead of dividing by 0
  EXPECT_FLOAT_EQ(mission->ProgressFor(7).end, 0);
}

TEST_F(DailyMissionTest, FirstWinOnAFreshSaveWithoutTheShopAimsAtCoinsAndMovesOn) {
  BuildGame(false);
  Step(4);  // start-up, and the first video loaded
  WinLevel();
  winPanel->Hide();
  EXPECT_EQ(Target(), 0);
  EXPECT_EQ(rewardImage->sprite, "coin");
  EXPECT_TRUE(LogHas("From 0 Progress 20"));
  EXPECT_FALSE(Shown(*gift));
  StepSeconds(0.6);
  EXPECT_EQ(progressText->text, "20%");
  EXPECT_EQ(Doc().Game.Level.Value(), 0);
  StepSeconds(0.5);
  EXPECT_EQ(Doc().Game.Level.Value(), 1);
  EXPECT_EQ(starts.back(), 1);
  StepSeconds(0.3);
  EXPECT_FALSE(Shown(*mission));
}

TEST_F(DailyMissionTest, OffersAtTheFifthAndTenthWinAndSkippingKeepsTheTarget) {
  BuildGame();
  Step(4);  // start-up, and the first video loaded
  EXPECT_EQ(WinUntilOffer(), 5);
  EXPECT_EQ(progressText->text, "New Skin!");
  EXPECT_TRUE(LogHas("From 80 Progress 0"));
  EXPECT_FLOAT_EQ(progressImage->fillAmount, 1);
  EXPECT_TRUE(Shown(*rays));
  EXPECT_TRUE(Shown(*skip));
  const int32_t target = Target();
  EXPECT_TRUE(target == 2 || target == 3) << target;
  EXPECT_EQ(rewardImage->sprite, "skin" + std::to_string(target));
  StepSeconds(5);
  EXPECT_EQ(Doc().Game.Level.Value(), 4);  // waits for the player

  const int before = InterstitialRequests();
  mission->SkipReward();
  EXPECT_FALSE(gift->interactable);
  StepSeconds(0.9);
  EXPECT_EQ(Doc().Game.Level.Value(), 4);
  StepSeconds(0.2);
  EXPECT_EQ(Doc().Game.Level.Value(), 5);
  EXPECT_EQ(InterstitialRequests(), before + 1);

  EXPECT_EQ(WinUntilOffer(), 5);  // the tenth win
  EXPECT_EQ(Target(), target);
}

TEST_F(DailyMissionTest, ClaimingASkinUnlocksAndWearsItAtOnceAndAimsAnew) {
  BuildGame();
  BuildFigures();
  Step(4);  // start-up, and the first video loaded
  ASSERT_EQ(WornSkin(), 1);
  ASSERT_EQ(WinUntilOffer(), 5);
  const int32_t k = Target();
  const int interstitials = InterstitialRequests();
  mission->GetGiftButton();
  ASSERT_TRUE(WatchVideo());
  EXPECT_EQ(WornSkin(), k);
  EXPECT_EQ(Doc().Game.CurSkinId.Value(), k);
  EXPECT_TRUE(models[static_cast<size_t>(k) - 1]->ShopItemData()->IsUnlocked.Value());
  EXPECT_EQ(Target(), -1);
  EXPECT_EQ(Doc().Game.Level.Value(), 5);
  Step(120);
  EXPECT_EQ(InterstitialRequests(), interstitials);  // no interstitial on the gift path

  // The next opening aims at the one skin still locked; after claiming it too, at coins.
  WinLevel();
  winPanel->Hide();
  EXPECT_EQ(Target(), k == 2 ? 3 : 2);
  StepSeconds(1.1);
  ASSERT_EQ(WinUntilOffer(), 4);
  mission->GetGiftButton();
  ASSERT_TRUE(WatchVideo());
  WinLevel();
  winPanel->Hide();
  EXPECT_EQ(Target(), 0);
}

TEST_F(DailyMissionTest, ClaimingTheCoinTargetPaysTheCompensation) {
  BuildGame(false);
  Step(4);  // start-up, and the first video loaded
  ASSERT_EQ(WinUntilOffer(), 5);
  ASSERT_EQ(Target(), 0);
  const int32_t coins = Coins();
  mission->GetGiftButton();
  ASSERT_TRUE(WatchVideo());
  EXPECT_EQ(Coins(), coins + 1000);
  EXPECT_EQ(Target(), -1);
}

TEST_F(DailyMissionTest, NoVideoReadyLeavesTheOfferOnScreen) {
  SetVideoReady(false);
  BuildGame();
  Step(4);  // start-up, and the first video loaded
  ASSERT_EQ(WinUntilOffer(), 5);
  mission->GetGiftButton();
  StepSeconds(3);
  EXPECT_FALSE(VideoShown());
  EXPECT_TRUE(Shown(*gift));
  EXPECT_TRUE(skip->interactable);
  EXPECT_EQ(Doc().Game.Level.Value(), 4);
}

}  // namespace
