// Asynchronous scene loads and unloads: when they complete, in what order, and what a refused
// request does.
#include "platform/core/scene_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/engine_fixture.h"

namespace {

// Checks loads and unloads that finish a fixed number of frames, kFrames, after their request. The
// fixture registers four scenes: "Main" at build position 0 and three levels whose position equals
// their number, each with one object named after it. Tests request an operation, step the engine
// and look at the operation, the list of loaded scenes and the objects. That list also holds the
// main scene, so a count of 1 means that no level is loaded.
class SceneOperationsTest : public EngineFixture {
 protected:
  SceneOperationsTest() {
    engine->RegisterScene("Main", nullptr);
    for (int i = 1; i <= 3; ++i) {
      engine->RegisterScene("Level " + std::to_string(i), [i](Scene& s) { s.CreateObject("Content " + std::to_string(i)); });
    }
  }
  SceneOperations& ops() { return SceneOperations::Get(); }
  // Frames stepped until the operation is done (at most 20).
  int FramesUntilDone(const AsyncOperation& op) {
    int frames = 0;
    // The limit keeps an operation that never completes from hanging the test; it then shows up as
    // a wrong frame count.
    while (!op.isDone() && frames < 20) {
      Step();
      ++frames;
    }
    return frames;
  }
  size_t LoadedCount() const { return engine->loadedScenes().size(); }
};

TEST_F(SceneOperationsTest, LoadIsBuiltInTheFrameItCompletesNotBefore) {
  auto op = ops().LoadSceneAdditiveAsync(2);
  // Steps one frame less than the operation needs, so the single Step after the loop is the one
  // that completes it.
  for (int i = 1; i < SceneOperations::kFrames; ++i) {
    Step();
    EXPECT_FALSE(op->isDone()) << "frame " << i;
    EXPECT_EQ(LoadedCount(), 1u) << "nothing is built before completion";
  }
  Step();
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->succeeded());
  ASSERT_EQ(LoadedCount(), 2u);
  EXPECT_EQ(engine->loadedScenes()[1]->buildIndex(), 2);
  EXPECT_NE(engine->loadedScenes()[1]->Find("Content 2"), nullptr);
  EXPECT_EQ(&engine->activeScene(), &engine->mainScene()) << "an additive load does not change the active scene";
}

TEST_F(SceneOperationsTest, UnloadRemovesTheObjectsBeforeItReportsDone) {
  Scene* level = engine->LoadSceneAdditive(1);
  // A Ref turns empty when its object is removed, so it can be checked safely after the unload.
  Ref<SceneObject> content = level->Find("Content 1");
  auto op = ops().UnloadSceneAsync(*level);
  Step(SceneOperations::kFrames - 1);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(LoadedCount(), 1u) << "the scene leaves the loaded list a frame before completion";
  EXPECT_TRUE(content);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->succeeded());
  EXPECT_FALSE(content);
}

TEST_F(SceneOperationsTest, OperationsRunOneAfterAnotherInRequestOrder) {
  auto first = ops().LoadSceneAdditiveAsync(1);
  auto second = ops().LoadSceneAdditiveAsync(3);
  EXPECT_EQ(FramesUntilDone(*first), SceneOperations::kFrames);
  EXPECT_FALSE(second->isDone());
  // The frames of the second load are counted from the end of the first, so the two together take
  // twice kFrames. They do not share frames.
  EXPECT_EQ(FramesUntilDone(*second), SceneOperations::kFrames);
  ASSERT_EQ(LoadedCount(), 3u);
  EXPECT_EQ(engine->loadedScenes()[1]->buildIndex(), 1);
  EXPECT_EQ(engine->loadedScenes()[2]->buildIndex(), 3);
  EXPECT_EQ(ops().pendingCount(), 0u);
}

TEST_F(SceneOperationsTest, UnloadByBuildPositionFindsTheLoadedScene) {
  engine->LoadSceneAdditive(1);
  engine->LoadSceneAdditive(2);
  // The argument is the build position, not an index into the loaded list. After the unload, the
  // scene with build position 1 remains at index 1.
  auto op = ops().UnloadSceneAsync(2);
  FramesUntilDone(*op);
  EXPECT_TRUE(op->succeeded());
  ASSERT_EQ(LoadedCount(), 2u);
  EXPECT_EQ(engine->loadedScenes()[1]->buildIndex(), 1);
}

TEST_F(SceneOperationsTest, RefusedRequestsAreDoneAtOnceWithOneErrorLine) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<const AsyncOperation>(SceneOperations&, Engine&)> request;
    const char* error;
  };
  const Case cases[] = {
      {"negative build position", [](SceneOperations& ops, Engine&) { return ops.LoadSceneAdditiveAsync(-1); },
       "Scene with build index -1 cannot be loaded: the build list has 4 scenes"},
      {"position past the list", [](SceneOperations& ops, Engine&) { return ops.LoadSceneAdditiveAsync(4); },
       "Scene with build index 4 cannot be loaded: the build list has 4 scenes"},
      {"the main scene", [](SceneOperations& ops, Engine& e) { return ops.UnloadSceneAsync(e.mainScene()); },
       "cannot be unloaded: it is the main scene"},
      {"a position not loaded", [](SceneOperations& ops, Engine&) { return ops.UnloadSceneAsync(3); },
       "Scene with build index 3 cannot be unloaded: it is not loaded"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one line below belongs to this request alone.
    Log::Clear();
    auto op = c.request(ops(), *engine);
    EXPECT_TRUE(op->isDone()) << c.name;
    EXPECT_FALSE(op->succeeded()) << c.name;
    EXPECT_EQ(Log::Lines().size(), 1u) << c.name;
    EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error)) << c.name;
    EXPECT_EQ(ops().pendingCount(), 0u) << c.name;
    // One more frame shows that the refused request left nothing behind that would still load or
    // unload a scene.
    Step();
    EXPECT_EQ(LoadedCount(), 1u) << c.name;
  }
}

}  // namespace
