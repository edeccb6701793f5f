// The level's outcome object: the first outcome is the only one, with its pulse and its panel.
#include "game/level_controller.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

// Feeds sequences of win and lose calls to the level's outcome object and compares its flags,
// haptic pulses and panel counts. An outcome is taken while playing is true and clears it, so
// later calls find the level closed and change nothing. A level not yet being played ignores both
// calls. The remaining tests cover haptics switched off, registration of a newer object and a
// scene without panels.
struct OutcomeCase {
  const char* name;
  bool playing;             // set before the calls
  std::string calls;        // 'w' SetWin, 'l' SetLose, in order
  bool win, lose;           // flags afterwards
  std::vector<HapticPulse> pulses;
  int winShows, loseShows;
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class Outcomes : public GameFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcomes, FirstOutcomeOnly) {
  const OutcomeCase& c = GetParam();
  StartGame();
  LevelController& level = *LevelController::Instance;
  level.playing = c.playing;
  for (char call : c.calls) {
    if (call == 'w') level.SetWin();
    if (call == 'l') level.SetLose();
  }
  EXPECT_EQ(level.win, c.win);
  EXPECT_EQ(level.lose, c.lose);
  // Holds for every row: an outcome clears the flag, and in the row that starts with false nothing
  // sets it.
  EXPECT_FALSE(level.playing);
  EXPECT_EQ(Haptics::Recorded(), c.pulses);
  EXPECT_EQ(win->shows, c.winShows);
  EXPECT_EQ(lose->shows, c.loseShows);
}

// In "wl" the win clears playing, so the loss adds no Heavy pulse and no second panel. The last
// row makes the same calls with playing false and leaves everything at zero. Case names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    LevelController, Outcomes,
    ::testing::Values(OutcomeCase{"Win", true, "w", true, false, {HapticPulse::Warning}, 1, 0},
                      OutcomeCase{"Lose", true, "l", false, true, {HapticPulse::Heavy}, 0, 1},
                      OutcomeCase{"LoseAfterWin", true, "wl", true, false, {HapticPulse::Warning}, 1, 0},
                      OutcomeCase{"WinAfterLose", true, "lw", false, true, {HapticPulse::Heavy}, 0, 1},
                      OutcomeCase{"WinTwice", true, "ww", true, false, {HapticPulse::Warning}, 1, 0},
                      OutcomeCase{"BeforeTheFirstDrag", false, "wl", false, false, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelControllerTest : public GameFixture {};

// The pulse and the panel are independent results of an outcome; switching haptics off must not
// cost the player the panel.
TEST_F(LevelControllerTest, VibrationOffDropsThePulseButOpensThePanel) {
  StartGame();
  Haptics::SetOn(false);
  Play();
  LevelController::Instance->SetLose();
  EXPECT_TRUE(Haptics::Recorded().empty());
  EXPECT_EQ(lose->shows, 1);
}

// Unlike the game and loading controllers, the newest outcome object takes over Instance, because
// during a level change the old copy lives until the end of the frame.
TEST_F(LevelControllerTest, NewestRegistersAndReportsTheStart) {
  StartGame();
  const size_t before = Events().size();
  LevelController& newer = Create("Level copy").AddComponent<LevelController>();
  EXPECT_EQ(LevelController::Instance, &newer);
  const auto events = Events();
  // One start adds two lines, progression first and service second, so the old count is the index
  // of the first new line.
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_NE(events[before].find(R"("status":"start")"), std::string::npos);
  Destroy(newer.object());
  Step();
  // The older object from L0 is still in the scene, but the registration is cleared rather than
  // handed back to it.
  EXPECT_EQ(LevelController::Instance, nullptr);
}

// Nothing but the level object is built here, so there is no menu to supply a panel. The outcome
// is recorded all the same and the gap is logged as a warning.
TEST_F(LevelControllerTest, MissingPanelIsReportedNotFatal) {
  LevelController& level = Create("Level").AddComponent<LevelController>();
  level.playing = true;
  level.SetWin();
  EXPECT_TRUE(level.win);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no win panel"));
}

}  // namespace
