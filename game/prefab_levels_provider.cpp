// The template level source.
#include "game/prefab_levels_provider.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

// LoadLevel and Reload both go through Load, which swaps the live copy, and they raise
// OnLevelLoaded only when it returns true.
int PrefabLevelsProvider::LevelsCount() const { return static_cast<int>(levels.size()); }

void PrefabLevelsProvider::LoadLevel(int32_t number) {
  // Stored before the attempt, so after a refused index Reload tries that same index again rather
  // than the last one that worked.
  currentLevelIndex = number;
  if (Load(number)) OnLevelLoaded.Raise();
}

void PrefabLevelsProvider::Reload() {
  if (Load(currentLevelIndex)) OnLevelLoaded.Raise();
}

bool PrefabLevelsProvider::Load(int32_t index) {
  if (SceneObject* old = currentLevel.Get()) Destroy(*old);
  // The sign is tested before the cast to an unsigned type. With 3 templates, indices 0 to 2 pass,
  // while -1 and 3 are refused.
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) {
    Log::Error("PrefabLevelsProvider: level index " + std::to_string(index) + " is outside the list of " +
                   std::to_string(levels.size()) + " level templates; no level is loaded",
               Describe());
    return false;
  }
  currentLevel = object().scene().Instantiate(levels[static_cast<size_t>(index)]);
  return true;
}
