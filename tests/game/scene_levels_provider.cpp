// The scene level source: the order and timing of a load, unloading every level scene, the
// active scene, the build-position mapping and the loads the engine refuses.
#include "game/scene_levels_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene_operations.h"
#include "tests/game/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class SceneLevelsProviderTest : public GameFixture {
 protected:
  // The build list: the main scene, then `levels` level scenes holding the level root "L<i>".
  void RegisterScenes(int levels) {
    engine->RegisterScene("Main", nullptr);
    for (int i = 0; i < levels; ++i) {
      engine->RegisterScene("Level " + std::to_string(i), [i](Scene& s) { s.Instantiate(Level(i)); });
    }
  }
  void Start(int levels) {
    RegisterScenes(levels);
    BuildMain(0, Source::Scenes);
    game->OnLevelStart.Add([this](int32_t) { loadedAt.clear(); });
    controller->OnLevelLoaded.Add([this] { loadedAt.push_back(Time::FrameCount()); });
  }
  // Steps until the loaded event (at most 30 frames); false if it never came.
  bool StepUntilLoaded() {
    for (int i = 0; i < 30 && loadedAt.empty(); ++i) Step();
    return !loadedAt.empty();
  }
  // Build positions of the loaded level scenes.
  std::vector<int> LoadedLevelScenes() const {
    std::vector<int> out;
    for (size_t i = 1; i < engine->loadedScenes().size(); ++i) out.push_back(engine->loadedScenes()[i]->buildIndex());
    return out;
  }
  void FreshEngine() {
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>();
    loadedAt.clear();
  }
  void StartLevel(int32_t number) {
    Doc().Game.Level.SetValue(number);
    game->LoadLevel();
  }

  std::vector<uint64_t> loadedAt;
};

TEST_F(SceneLevelsProviderTest, FirstLoadUnloadsNothingAndAnnouncesOneFrameAfterTheLoadCompletes) {
  Start(3);
  Step(2);  // start-up: the stored level 0 is requested in the second frame
  EXPECT_EQ(sceneProvider->currentScene, 1);
  uint64_t builtIn = 0;
  for (int i = 0; i < 10 && !builtIn; ++i) {
    Step();
    if (engine->loadedScenes().size() == 2) builtIn = Time::FrameCount();
  }
  ASSERT_NE(builtIn, 0u);
  EXPECT_TRUE(loadedAt.empty()) << "not in the frame the scene is built";
  ASSERT_TRUE(StepUntilLoaded());
  // The routine sees the load done in the next frame, then waits one frame more.
  EXPECT_EQ(loadedAt, (std::vector<uint64_t>{builtIn + 2}));
  EXPECT_EQ(LoadedLevelScenes(), (std::vector<int>{1}));
  const Strings& j = journal();
  EXPECT_EQ(std::count(j.begin(), j.end(), "L0.destroyed"), 0);
  const auto first = std::find(j.begin(), j.end(), "L0.first");
  const auto loaded = std::find(j.begin(), j.end(), "loaded");
  EXPECT_LT(first, loaded) << "the level's first frame runs before it is announced";
}

TEST_F(SceneLevelsProviderTest, LoadWhileALevelIsLoadedUnloadsItFirstAndAnnouncesOnce) {
  Start(3);
  Step(2);
  ASSERT_TRUE(StepUntilLoaded());
  journal().clear();
  StartLevel(2);
  ASSERT_TRUE(StepUntilLoaded());
  Step(5);
  EXPECT_EQ(loadedAt.size(), 1u);
  EXPECT_EQ(LoadedLevelScenes(), (std::vector<int>{3}));
  const Strings& j = journal();
  const auto oldGone = std::find(j.begin(), j.end(), "L0.destroyed");
  const auto newMade = std::find(j.begin(), j.end(), "L2.created");
  ASSERT_NE(oldGone, j.end());
  ASSERT_NE(newMade, j.end());
  EXPECT_LT(oldGone, newMade);
  EXPECT_EQ(std::count(j.begin(), j.end(), "loaded"), 1);
}

TEST_F(SceneLevelsProviderTest, EveryExtraLevelSceneIsUnloaded) {
  Start(4);
  Step(2);
  ASSERT_TRUE(StepUntilLoaded());
  engine->LoadSceneAdditive(2);
  engine->LoadSceneAdditive(3);
  ASSERT_EQ(LoadedLevelScenes(), (std::vector<int>{1, 2, 3}));
  StartLevel(3);
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(LoadedLevelScenes(), (std::vector<int>{4}));
}

TEST_F(SceneLevelsProviderTest, ActiveSceneFollowsActivateNewScene) {
  for (bool activate : {false, true}) {
    SCOPED_TRACE(activate ? "activateNewScene true" : "activateNewScene false");
    FreshEngine();
    Start(3);
    sceneProvider->activateNewScene = activate;
    Step(2);
    for (int32_t number : {0, 1, 2}) {
      if (number > 0) StartLevel(number);
      ASSERT_TRUE(StepUntilLoaded());
      Scene* expected = activate ? engine->loadedScenes()[1].get() : &engine->mainScene();
      EXPECT_EQ(&engine->activeScene(), expected) << "level " << number;
    }
  }
}

TEST_F(SceneLevelsProviderTest, ThirteenScenesGiveTwelveLevelsAndTheListStartsOver) {
  Start(12);
  EXPECT_EQ(sceneProvider->LevelsCount(), 12);
  EXPECT_EQ(controller->LevelsCount(), 12);
  Step(2);
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(LoadedLevelScenes(), (std::vector<int>{1}));
  const std::pair<int32_t, int> cases[] = {{11, 12}, {12, 1}, {23, 12}, {5, 6}};
  for (auto [number, position] : cases) {
    StartLevel(number);
    ASSERT_TRUE(StepUntilLoaded()) << "level number " << number;
    EXPECT_EQ(LoadedLevelScenes(), (std::vector<int>{position})) << "level number " << number;
    EXPECT_EQ(sceneProvider->currentScene, position);
  }
}

TEST_F(SceneLevelsProviderTest, ReloadBuildsTheCurrentLevelSceneAgain) {
  Start(3);
  Step(2);
  ASSERT_TRUE(StepUntilLoaded());
  Ref<SceneObject> before = engine->loadedScenes()[1]->Find("L0");
  journal().clear();
  loadedAt.clear();
  sceneProvider->Reload();
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_FALSE(before);
  EXPECT_EQ(LoadedLevelScenes(), (std::vector<int>{1}));
  EXPECT_EQ(journal(), (Strings{"L0.disabled", "L0.destroyed", "L0.created", "L0.enabled", "L0.first", "loaded"}));
}

TEST_F(SceneLevelsProviderTest, RefusedLoadsLogAnErrorAndAnnounceNothing) {
  struct Case {
    const char* name;
    bool loadFirst;        // a level is loaded before the request
    bool reload;           // the request is a reload, else a load of `index`
    int32_t index;
    const char* error;
  };
  const Case cases[] = {
      {"reload before any load", false, true, 0, "Scene with build index -1 cannot be loaded"},
      {"index past the build list", true, false, 3, "Scene with build index 4 cannot be loaded"},
      {"negative index", true, false, -3, "Scene with build index -2 cannot be loaded"},
      {"largest index", true, false, 2147483647, "Scene with build index -2147483648 cannot be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshEngine();
    Start(3);
    if (c.loadFirst) {
      Step(2);
      ASSERT_TRUE(StepUntilLoaded());
    }
    loadedAt.clear();
    Log::Clear();
    if (c.reload) {
      sceneProvider->Reload();
    } else {
      sceneProvider->LoadLevel(c.index);
    }
    // Without a level loaded first, only the frame before start-up requests level 0 is stepped.
    Step(c.loadFirst ? 20 : 1);
    EXPECT_TRUE(loadedAt.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error));
    EXPECT_EQ(engine->loadedScenes().size(), 1u) << "only the main scene is left";
  }
}

}  // namespace
