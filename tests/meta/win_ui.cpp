// The win panel: the reward by level, the decline control's delay, the x3 path and the
// hand-over to the skin progress panel.
#include "meta/win_ui.h"

#include <gtest/gtest.h>

#include "tests/meta/meta_fixture.h"

namespace {

// Wins a level at a chosen stored level number and follows the win panel down its two ways out:
// declining with Hide or taking the video with GetX3Button. Both pay coins and open the progress
// panel, but only one of them may pay for a given win. The remaining tests step time to check the
// decline control's delay and the fade.
class WinUITest : public MetaFixture {
 protected:
  void StartAtLevel(int32_t level, bool videos = true) {
    // Has to come before BuildGame, which reads the setting when it configures the network.
    SetVideoReady(videos);
    engine.reset();
    engine = std::make_unique<Engine>();
    SaveLoadData stored;
    stored.Game.Level.value = level;
    store.SetText("Data", SaveText(stored));
    BuildGame();
    Step(4);  // start-up, and the first video loaded
  }
};

TEST_F(WinUITest, RewardLabelAndPaymentsOnBothPaths) {
  struct Case {
    int32_t level;
    const char* label;
    int32_t declined, x3;
  } cases[] = {{0, "+ 100 $", 100, 400}, {9, "+ 190 $", 190, 760}};
  // Level 0 pays 100 and level 9 pays 190, ten more per level. The video path pays four times the
  // label, as in 4 * 190 = 760.
  for (const Case& c : cases) {
    for (bool takeVideo : {false, true}) {
      StartAtLevel(c.level, takeVideo);
      WinLevel();
      EXPECT_EQ(coinText->text, c.label);
      if (takeVideo) {
        winPanel->GetX3Button();
        ASSERT_TRUE(WatchVideo());
      } else {
        winPanel->Hide();
      }
      EXPECT_EQ(Coins(), takeVideo ? c.x3 : c.declined) << "level " << c.level << (takeVideo ? " x3" : " declined");
      EXPECT_TRUE(Shown(*mission));
    }
  }
}

TEST_F(WinUITest, TheDeclineControlAppearsTwoSecondsAfterTheLastShow) {
  StartAtLevel(0);
  WinLevel();
  EXPECT_FALSE(Shown(*decline));
  StepSeconds(1);
  winPanel->Show();
  // The first Show's two seconds are over, but the second Show began the wait anew and only 1.5 s
  // of it has passed.
  StepSeconds(1.5);  // 2.5 s after the first Show
  EXPECT_FALSE(Shown(*decline));
  StepSeconds(0.55);
  EXPECT_TRUE(Shown(*decline));
}

TEST_F(WinUITest, HidingWithinTwoSecondsNeverRevealsTheDeclineControl) {
  StartAtLevel(0);
  WinLevel();
  StepSeconds(1);
  winPanel->Hide();
  for (int i = 0; i < 180; ++i) {
    // Checked after each step, so a control that showed for a single frame would be caught.
    Step();
    ASSERT_FALSE(Shown(*decline)) << "frame " << i;
  }
}

TEST_F(WinUITest, X3WithoutAReadyVideoPaysNothingAndKeepsThePanelOpen) {
  StartAtLevel(3, false);
  WinLevel();
  winPanel->GetX3Button();
  Step(30);
  EXPECT_FALSE(VideoShown());
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Shown(*winPanel));
  EXPECT_FALSE(Shown(*mission));
}

TEST_F(WinUITest, ASecondHideOrALateRewardPaysNothingMore) {
  StartAtLevel(0);
  WinLevel();
  winPanel->GetX3Button();
  // Pays the plain 100 and closes the offer, so the reward arriving after the video must not raise
  // it to 400.
  winPanel->Hide();  // declined while the video was up
  winPanel->Hide();
  ASSERT_TRUE(WatchVideo());
  EXPECT_EQ(Coins(), 100);
  StepSeconds(1.2);
  // Level 1, not 2: the repeated Hide did not advance the game twice.
  EXPECT_EQ(Doc().Game.Level.Value(), 1);
}

TEST_F(WinUITest, HideReportsTheCompletionThenOpensTheProgressPanel) {
  StartAtLevel(0);
  WinLevel();
  winPanel->Hide();
  const auto events = Events();
  ASSERT_FALSE(events.empty());
  int completions = 0;
  // Each matching event adds 1, so a completion reported twice would fail as well as a missing
  // one.
  for (const auto& e : events) completions += e.find(R"("status":"complete")") != std::string::npos;
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Shown(*mission));
  StepSeconds(0.3);
  EXPECT_FALSE(Shown(*winPanel));
  EXPECT_FALSE(x3->interactable);
}

}  // namespace
