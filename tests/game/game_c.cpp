// The game controller: start-up one frame late, the level cycle through the stored level number,
// and the analytics reports around it.
#include "game/game_c.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Runs GameC against the fixture's memory store, events file and journal, and checks what a level
// start, a win, a loss and a restart leave behind. Start-up takes two frames: the first is silent,
// the second raises init and then the start of the stored level. NextLevel raises the stored
// number by one and loads it, RestartLevel loads the same number again, and LevelEnd reports a
// result without loading. The stored number grows without regard to the template count; it is
// reduced to a template index later, during the load.
class GameCTest : public GameFixture {};

// The empty journal after the first step proves the delay, which leaves listeners added after the
// build time to hear init. The 120 further frames show that neither init nor the level start
// repeats.
TEST_F(GameCTest, StartUpAnnouncesOneFrameLateThenStartsTheStoredLevel) {
  BuildMain();
  Step();
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(Time::TargetFrameRate(), 60);
  Step();
  EXPECT_EQ(journal(), (Strings{"init", "start 0", "loading", "L0.created", "L0.enabled", "loaded"}));
  Step(120);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "init"), 1);
  EXPECT_EQ(starts, std::vector<int32_t>{0});
}

TEST_F(GameCTest, StartUpReportsToAnalyticsInOrder) {
  StartGame();
  // Two frames at 60 per second give 2 / 60 = 0.033333 s, so the whole start-up is reported within
  // the second frame.
  const std::string t = R"({"t":0.033333,)";
  // The level start is reported twice, in two lines each time: first by the game controller's
  // load, then by the outcome object inside the new level copy. Analytics counts from Level_1
  // while the stored number starts at 0.
  EXPECT_EQ(Events(), (Strings{
                          t + R"("sdk":"progression","call":"init"})",
                          t + R"("sdk":"social","call":"init"})",
                          t + R"("sdk":"social","call":"activate"})",
                          t + R"("sdk":"progression","status":"start","progression":["Game","Level_1"]})",
                          t + R"("sdk":"service","event":"level_start","params":{"level":"Level_1"}})",
                          t + R"("sdk":"progression","status":"start","progression":["Game","Level_1"]})",
                          t + R"("sdk":"service","event":"level_start","params":{"level":"Level_1"}})",
                      }));
}

// With three templates, stored number 4 plays index 4 % 3 = 1, so L1 is live. Listeners still
// receive the unreduced 4.
TEST_F(GameCTest, StartsTheStoredLevelNumber) {
  SaveLoadData stored;
  stored.Game.Level.value = 4;
  store.SetText("Data", SaveText(stored));
  StartGame();
  EXPECT_EQ(starts, std::vector<int32_t>{4});
  EXPECT_EQ(LiveLevels(), Strings{"L1"});
}

// Each pass wins, advances and steps one frame so that the replaced copy is gone before the next
// win. The document holds the new number at once; the text in the store can lag behind it.
TEST_F(GameCTest, TwoWinsInARowMoveTheStoredLevelFrom0To2) {
  StartGame();
  for (int i = 0; i < 2; ++i) {
    Play();
    LevelController::Instance->SetWin();
    game->NextLevel();
    Step();
  }
  EXPECT_EQ(Doc().Game.Level.Value(), 2);
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(LiveLevels(), Strings{"L2"});
  EXPECT_EQ(win->shows, 2);
  StepSeconds(1.1);  // the second change waits for the end of the quiet period
  EXPECT_NE(store.GetTextOr("Data", "").find(R"("Level":{"Value":2})"), std::string::npos);
}

// A restart loads a new copy, so the outcome flags come from a fresh outcome object rather than
// from a reset of the old one. After the step the old object is destroyed and the pointer to it
// must not be used.
TEST_F(GameCTest, LossAndRestartKeepTheLevelNumber) {
  StartGame();
  LevelController* first = LevelController::Instance;
  Play();
  first->SetLose();
  EXPECT_TRUE(first->lose);
  game->RestartLevel();
  Step();
  EXPECT_EQ(Doc().Game.Level.Value(), 0);
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 0}));
  LevelController* fresh = LevelController::Instance;
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->playing || fresh->win || fresh->lose);
  EXPECT_EQ(LiveLevels(), Strings{"L0"});
  EXPECT_EQ(lose->shows, 1);
  EXPECT_FALSE(store.HasKey("Data"));  // nothing changed, nothing written
}

// Four advances without a frame between them still leave one live copy, since the replaced ones
// are already marked for removal. Number 4 with three templates gives L1.
TEST_F(GameCTest, LevelNumberKeepsGrowingPastTheLastTemplate) {
  StartGame(3);
  for (int i = 0; i < 4; ++i) game->NextLevel();
  Step();
  EXPECT_EQ(Doc().Game.Level.Value(), 4);
  EXPECT_EQ(LiveLevels(), Strings{"L1"});
}

// INT32_MAX + 1 is undefined for signed integers in C++, so the step from 2147483647 to
// -2147483648 has to be a defined wrap. A negative number then gives a negative or zero index.
TEST_F(GameCTest, NextLevelAfterTheLargestNumberWrapsInsteadOfOverflowing) {
  StartGame(3);
  Doc().Game.Level.SetValue(INT32_MAX);
  game->NextLevel();
  EXPECT_EQ(Doc().Game.Level.Value(), INT32_MIN);
}

// LevelEnd has two effects that can part ways: the event goes to listeners on both calls, while
// analytics accepts a result just once per open start.
TEST_F(GameCTest, LevelEndReportsAndAnnounces) {
  StartGame();
  std::vector<bool> ends;
  game->OnLevelEnd.Add([&ends](bool w) { ends.push_back(w); });
  game->LevelEnd(false);
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_NE(Events().back().find(R"("result":false)"), std::string::npos);
  game->LevelEnd(true);  // no open start any more: analytics drops it, the event is raised
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
  // An accepted win would have stored the counter as 2, so the missing key shows that the second
  // call was dropped.
  EXPECT_FALSE(store.HasKey("AH_GA_Level"));
}

// The analytics counter is kept apart from the save document. An accepted win takes it from 1 to
// 2, and the next level's start is then reported as Level_2 although the stored level number is 1.
TEST_F(GameCTest, WinReportedThroughLevelEndAdvancesTheAnalyticsCounter) {
  StartGame();
  game->LevelEnd(true);
  EXPECT_EQ(store.GetInt("AH_GA_Level"), 2);
  game->NextLevel();
  EXPECT_NE(Events().back().find(R"("level":"Level_2")"), std::string::npos);
}

// The first controller keeps the registration, so code that goes through Instance is not
// redirected by a later one.
TEST_F(GameCTest, SecondControllerDoesNotReplaceTheFirst) {
  BuildMain();
  Create("Another GameC").AddComponent<GameC>();
  EXPECT_EQ(GameC::Instance, game);
}

// The controller is built without a save component. Three frames go past the two of start-up, so
// silence here means refusal and not delay.
TEST_F(GameCTest, WithoutASaveDocumentNoLevelStarts) {
  GameC& alone = Create("GameC").AddComponent<GameC>();
  std::vector<int32_t> heard;
  alone.OnLevelStart.Add([&heard](int32_t n) { heard.push_back(n); });
  Step(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "no save document"));
}

// The 100000 opening brackets are unclosed, very deeply nested text, so reading must fail without
// exhausting the stack. The document then comes from the previous copy.
TEST_F(GameCTest, UnreadableSaveStillStartsTheGameFromThePreviousDocument) {
  SaveLoadData previous;
  previous.Game.Level.value = 2;
  previous.Game.Coins.value = 340;
  store.SetText("Data", std::string(100000, '['));
  store.SetText("Data.previous", SaveText(previous));
  StartGame();
  EXPECT_EQ(starts, std::vector<int32_t>{2});
  EXPECT_EQ(LiveLevels(), Strings{"L2"});
  EXPECT_EQ(Doc().Game.Coins.Value(), 340);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot be read"));
  Play();
  LevelController::Instance->SetWin();
  game->NextLevel();
  // No frame is stepped after NextLevel: this first change is written at once. Coins of 340 beside
  // level 3 show that the recovered values are saved on, not replaced by defaults.
  EXPECT_NE(store.GetTextOr("Data", "").find(R"("Level":{"Value":3},"Coins":{"Value":340})"), std::string::npos);
}

}  // namespace
