// Main scene part: the save component, the game controller, level loading with its template
// source, and the analytics facade's counter store. The save component comes first (everything
// else may read the save), the game controller before anything that listens to it.
#include "content/levels.h"
#include "content/main_scene.h"
#include "game/game_c.h"
#include "game/levels_controller.h"
#include "game/prefab_levels_provider.h"
#include "platform/core/core.h"
#include "save/save_load_system.h"
#include "services/analytics_helper.h"
#include "util/extensions.h"

void AddGameControllers(Scene& scene, const GameEnvironment& env) {
  AnalyticsHelper::UseStore(env.store);
  // The game's own random draws (the shop's random skin, flying coins) follow the run's seed.
  Extensions::RandomEngine().seed(static_cast<uint32_t>(env.seed ^ (env.seed >> 32)));

  SceneObject& save = scene.CreateObject("SaveLoadSystem");
  save.AddComponentWith<SaveLoadSystem>([&env](SaveLoadSystem& s) { s.store = env.store; });

  SceneObject& game = scene.CreateObject("GameC");
  game.AddComponent<GameC>();

  SceneObject& levels = scene.CreateObject("LevelsController");
  levels.AddComponentWith<PrefabLevelsProvider>([&env](PrefabLevelsProvider& p) { p.levels = LevelTemplates(env); });
  levels.AddComponent<LevelsController>();
}
