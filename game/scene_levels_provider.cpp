// The scene level source.
#include "game/scene_levels_provider.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_operations.h"

int SceneLevelsProvider::LevelsCount() const { return Engine::Current().buildSceneCount() - 1; }

void SceneLevelsProvider::LoadLevel(int32_t number) { StartRoutine(LoadRoutine(number)); }

void SceneLevelsProvider::Reload() { StartRoutine(ReloadRoutine()); }

Routine SceneLevelsProvider::LoadRoutine(int32_t number) {
  // Every scene besides the main one goes, not only the first: the list of loaded scenes shrinks
  // with each unload, so the loop always takes the scene at position 1.
  while (Engine::Current().loadedScenes().size() > 1) {
    std::shared_ptr<const AsyncOperation> unload = SceneOperations::Get().UnloadSceneAsync(*Engine::Current().loadedScenes()[1]);
    co_await *unload;
    if (!unload->succeeded()) break;  // logged by the engine; never loop on a scene that stays
  }
  // Wraps instead of overflowing for the largest index; the engine refuses that position.
  currentScene = static_cast<int32_t>(static_cast<uint32_t>(number) + 1u);
  co_await StartRoutine(SceneLoadStep());
  if (lastLoadFailed_) co_return;
  co_await NextFrame{};
  OnLevelLoaded.Raise();
}

Routine SceneLevelsProvider::ReloadRoutine() {
  if (currentScene >= 1) {
    std::shared_ptr<const AsyncOperation> unload = SceneOperations::Get().UnloadSceneAsync(currentScene);
    co_await *unload;
  }
  co_await StartRoutine(SceneLoadStep());
  if (lastLoadFailed_) co_return;
  co_await NextFrame{};
  OnLevelLoaded.Raise();
}

Routine SceneLevelsProvider::SceneLoadStep() {
  lastLoadFailed_ = false;
  std::shared_ptr<const AsyncOperation> load = SceneOperations::Get().LoadSceneAdditiveAsync(currentScene);
  co_await *load;
  if (!load->succeeded()) {
    lastLoadFailed_ = true;
    co_return;
  }
  const auto& loaded = Engine::Current().loadedScenes();
  if (activateNewScene && loaded.size() > 1) Engine::Current().SetActiveScene(*loaded[1]);
}
