// The template level source: one live copy at a time, the order of a load, and indices outside
// the list.
#include "game/prefab_levels_provider.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Follows PrefabLevelsProvider through loads, reloads and bad indices, watching the live copies
// and their lifecycle in the journal. A load marks the current copy for removal, builds the new
// one and announces it, all within the call; the old copy is destroyed at the end of the frame.
// Both copies therefore exist for a while, and references to the old one turn empty after the next
// step. Some tests go through the game controller and others call the source directly, which skips
// the start and loading events.
class PrefabLevelsProviderTest : public GameFixture {};

TEST_F(PrefabLevelsProviderTest, OrderOfOneLoadEndsWithTheOldCopysRemoval) {
  StartGame();
  Step();  // the first copy's first frame
  // A marker in the events file shows where the loaded announcement falls among the reports.
  controller->OnLevelLoaded.Add([] { AnalyticsHelper::SendVendraEvent("marker_loaded", {}); });
  // Taken after the first level's own reports, so the lines counted from here belong to the load
  // below.
  const size_t eventsBefore = Events().size();
  Ref<SceneObject> old = provider->currentLevel;
  journal().clear();

  Doc().Game.Level.SetValue(1);
  game->LoadLevel();
  EXPECT_EQ(journal(), (Strings{"start 1", "loading", "L1.created", "L1.enabled", "loaded"}));
  EXPECT_TRUE(old);  // still there until the end of the frame
  EXPECT_EQ(LiveLevels(), Strings{"L1"});
  const auto events = Events();
  // Five lines: two from the game controller, two from the new outcome object, and the marker
  // last. The new level has thus reported its start before it is announced as loaded.
  ASSERT_EQ(events.size(), eventsBefore + 5);
  EXPECT_NE(events[eventsBefore + 0].find(R"("status":"start")"), std::string::npos);  // GameC.LoadLevel
  EXPECT_NE(events[eventsBefore + 1].find(R"("event":"level_start")"), std::string::npos);
  EXPECT_NE(events[eventsBefore + 2].find(R"("status":"start")"), std::string::npos);  // the new outcome object
  EXPECT_NE(events[eventsBefore + 3].find(R"("event":"level_start")"), std::string::npos);
  EXPECT_NE(events[eventsBefore + 4].find(R"("event":"marker_loaded")"), std::string::npos);

  Step();
  // The new copy runs its first frame before the old one is disabled and destroyed at the end of
  // that same frame.
  EXPECT_EQ(journal(), (Strings{"start 1", "loading", "L1.created", "L1.enabled", "loaded", "L1.first",
                                "L0.disabled", "L0.destroyed"}));
  EXPECT_FALSE(old);
}

// The copies are compared before the step, while both still exist, so a reused address cannot make
// them look equal. After the step only the reference may be asked about the old copy.
TEST_F(PrefabLevelsProviderTest, RestartMakesAFreshCopyWithAFreshOutcomeObject) {
  StartGame();
  Ref<SceneObject> first = provider->currentLevel;
  LevelController* firstOutcome = LevelController::Instance;
  Play();
  firstOutcome->SetLose();
  game->RestartLevel();
  EXPECT_NE(provider->currentLevel.Get(), first.Get());
  EXPECT_NE(LevelController::Instance, firstOutcome);
  EXPECT_FALSE(LevelController::Instance->lose);
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(LiveLevels(), Strings{"L0"});
}

// Three templates allow indices 0 to 2. Index 3 is stored and the old copy is given up before the
// load is refused, so a bad index ends with no level rather than with the previous one.
TEST_F(PrefabLevelsProviderTest, IndexOutsideTheListLoadsNothing) {
  StartGame();
  Ref<SceneObject> old = provider->currentLevel;
  journal().clear();
  provider->LoadLevel(3);
  EXPECT_EQ(provider->currentLevelIndex, 3);
  EXPECT_TRUE(journal().empty());  // no "loaded"
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "level index 3 is outside the list of 3 level templates"));
  EXPECT_EQ(provider->currentLevel, old);  // still the old copy, which goes at the end of the frame
  Step();
  EXPECT_FALSE(provider->currentLevel);
  EXPECT_TRUE(LiveLevels().empty());
}

// With a count of 0 the number is passed on as index 0, which is already outside an empty list.
// Start and loading are raised, but no loaded event follows.
TEST_F(PrefabLevelsProviderTest, EmptyListLoadsNothing) {
  StartGame(0);
  EXPECT_EQ(journal(), (Strings{"init", "start 0", "loading"}));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "outside the list of 0 level templates"));
  EXPECT_FALSE(provider->currentLevel);
}

// Reload repeats the stored index 2. It is called on the source itself, so the journal holds no
// start or loading entry.
TEST_F(PrefabLevelsProviderTest, ReloadCopiesTheCurrentIndexAgain) {
  StartGame();
  provider->LoadLevel(2);
  Step();
  journal().clear();
  provider->Reload();
  EXPECT_EQ(journal(), (Strings{"L2.created", "L2.enabled", "loaded"}));
  Step();
  EXPECT_EQ(LiveLevels(), Strings{"L2"});
}

// The list is built empty and filled before the first frame, which is early enough because the
// first load happens in the second. The copy is a root object, so the template's position and
// rotation are its world placement.
TEST_F(PrefabLevelsProviderTest, CopyTakesTheTemplatesPlaceWithoutAParent) {
  BuildMain(0);
  SceneTemplate t = Level(0);
  t.position = {1, 2, 30};
  t.rotation = Quat::Euler(0, 90, 0);
  provider->levels.push_back(t);
  Step(2);
  SceneObject* copy = provider->currentLevel.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 30}));
  // The angle passes through a quaternion and back, hence the tolerance.
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
