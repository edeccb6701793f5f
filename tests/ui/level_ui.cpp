// The level label: the level number counted from 1 at every start; Restart starts it again.
#include "ui/level_ui.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace {

// Puts a level number in the store or moves on through the game, then compares the label with it.
// The stored number counts from 0, the label from 1.
class LevelUITest : public UiFixture {};

TEST_F(LevelUITest, ShowsTheStoredNumberPlusOne) {
  // The last case is the largest int32_t: adding 1 has to happen in a wider type.
  struct Case {
    int32_t stored;
    const char* shown;
  } cases[] = {{0, "Level 1"}, {41, "Level 42"}, {2147483647, "Level 2147483648"}};
  for (const Case& c : cases) {
    // Assigning alone would construct the new engine while the old one still lives.
    engine.reset();
    engine = std::make_unique<Engine>();
    SaveLoadData stored;
    stored.Game.Level.value = c.stored;
    store.SetText("Data", SaveText(stored));
    BuildOverlay();
    Step(2);
    EXPECT_EQ(label->text, c.shown);
  }
}

TEST_F(LevelUITest, FollowsEveryLevelStartAndRestartsTheSameLevel) {
  BuildOverlay();
  Step(2);
  game->NextLevel();
  EXPECT_EQ(label->text, "Level 2");
  levelUi->Restart();
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 1, 1}));
  EXPECT_EQ(label->text, "Level 2");
}

}  // namespace
