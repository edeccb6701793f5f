// The level loading controller: number-to-index mapping, relaying the source's announcement, and
// working without a source.
#include "game/levels_controller.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/game/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Checks how a level number travels from the game controller's start event through
// LevelsController to a level source, and how the source's loaded event comes back. The controller
// raises the loading start, reduces the number by the source's level count and passes on the
// index. The tests swap the source for templates, the hand-made one or none, and read the order of
// events from the shared journal.
struct Mapping {
  int count;
  int32_t number;
  int32_t index;
};

// The C++ remainder keeps the sign of the number: -13 % 10 is -3, not 7. A count of 0 returns the
// number unchanged, which avoids a division by zero. A count of -1 gives 0 even for INT32_MIN,
// where the plain remainder would overflow.
TEST(LevelsController, LevelIndexTruncatesTowardsZero) {
  const Mapping table[] = {
      {10, 0, 0}, {10, 9, 9}, {10, 10, 0}, {10, 23, 3}, {10, -3, -3}, {10, -13, -3},
      {0, 7, 7},  {0, -2, -2}, {-1, 5, 0},  {-1, INT32_MIN, 0}, {3, INT32_MAX, 1},
  };
  for (const Mapping& m : table) {
    EXPECT_EQ(LevelsController::LevelIndex(m.number, m.count), m.index) << m.number << " with " << m.count;
  }
}

class LevelsControllerTest : public GameFixture {};

// The rows run in one game, so each load also replaces the result of the row before. Number 23
// with ten templates gives L3; -3 stays -3, lies outside the list and leaves no live level.
TEST_F(LevelsControllerTest, LevelNumbersPlayTheirTemplates) {
  StartGame(10);
  const struct {
    int32_t number;
    const char* level;  // nullptr: nothing loaded
  } table[] = {{0, "L0"}, {9, "L9"}, {10, "L0"}, {23, "L3"}, {-3, nullptr}};
  for (const auto& row : table) {
    // Cleared per row, so that a "loaded" found below belongs to this load.
    journal().clear();
    Doc().Game.Level.SetValue(row.number);
    game->LoadLevel();
    const bool loaded = std::find(journal().begin(), journal().end(), "loaded") != journal().end();
    if (row.level) {
      EXPECT_EQ(LiveLevels(), Strings{row.level}) << row.number;
      EXPECT_TRUE(loaded) << row.number;
    } else {
      EXPECT_TRUE(LiveLevels().empty()) << row.number;
      EXPECT_FALSE(loaded) << row.number;
      EXPECT_TRUE(Log::Contains(LogLevel::Error, "level index -3")) << row.number;
    }
    Step();
  }
}

// A source with no levels has count 0, so number 7 reaches it unreduced.
TEST_F(LevelsControllerTest, HandMadeSourcePassesTheNumberAndLoadsNothing) {
  SaveLoadData stored;
  stored.Game.Level.value = 7;
  store.SetText("Data", SaveText(stored));
  BuildMain(0, Source::HandMade);
  Step();
  // Counted between the two start-up frames: the controllers already exist and the level start is
  // still to come, so a difference would be caused by the load.
  const size_t objects = engine->activeScene().objects().size();
  Step();
  // Both announcements within the start's call, and no level content.
  EXPECT_EQ(journal(), (Strings{"init", "start 7", "loading", "loaded"}));
  EXPECT_EQ(engine->activeScene().objects().size(), objects);
  EXPECT_EQ(controller->LevelsCount(), 0);
}

// The warning is logged while the scene is built, before a frame runs. The level start is still
// heard and announced as loading, but with no source nothing can answer with "loaded".
TEST_F(LevelsControllerTest, WithoutASourceOnlyTheLoadingStartIsRaised) {
  BuildMain(0, Source::None);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(Log::Lines()[0].text, "Провайдер не выбран! Так это не работает");
  EXPECT_EQ(Log::Lines()[0].context, controller->Describe());
  Step(2);
  EXPECT_EQ(journal(), (Strings{"init", "start 0", "loading"}));
  EXPECT_EQ(controller->LevelsCount(), 0);
}

TEST_F(LevelsControllerTest, CountIsTheSources) {
  BuildMain(4);
  EXPECT_EQ(controller->LevelsCount(), 4);
  // Compared as the interface pointer, the form in which the controller holds its source.
  EXPECT_EQ(controller->levelProvider.Get(), static_cast<ILevelProvider*>(provider));
}

// A second controller must not take over Instance; the first one stays registered.
TEST_F(LevelsControllerTest, FirstControllerStaysRegistered) {
  BuildMain();
  Create("Second").AddComponent<LevelsController>();
  EXPECT_EQ(LevelsController::Instance, controller);
}

// Destroying the component must detach it at both ends: from the game's level start and from the
// source's loaded event. Otherwise those lists would call into a removed object.
TEST_F(LevelsControllerTest, DestroyedControllerStopsListening) {
  StartGame();
  const size_t gameListeners = game->OnLevelStart.Count();
  Destroy(*controller);
  Step();
  EXPECT_EQ(game->OnLevelStart.Count(), gameListeners - 1);
  EXPECT_EQ(provider->OnLevelLoaded.Count(), 0u);
  EXPECT_EQ(LevelsController::Instance, nullptr);
  journal().clear();
  game->LoadLevel();
  // The fixture's own listener still hears the start, but nobody relays it to the source, so no
  // loading follows.
  EXPECT_EQ(journal(), Strings{"start 0"});
}

}  // namespace
