// PrefabLevelsProvider: a level source holding a list of level templates; each load makes a new
// copy of one of them and destroys the previous copy (removed at the end of that frame). Loads
// complete within the call: the new level is in place when OnLevelLoaded is raised.
#pragma once

#include <cstdint>
#include <vector>

#include "game/i_level_provider.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

class PrefabLevelsProvider : public Component, public ILevelProvider {
 public:
  std::vector<SceneTemplate> levels;  // one template per level, in play order
  Ref<SceneObject> currentLevel;      // the live copy of the current level
  int32_t currentLevelIndex = 0;      // the index of the last requested level

  int LevelsCount() const override;
  void LoadLevel(int32_t number) override;
  void Reload() override;

  // Destroys the current copy and makes a copy of levels[index] at the template's own position
  // and rotation, without a parent. An index outside the list makes no copy and logs an error
  // (the current copy is destroyed all the same); returns whether a copy was made.
  bool Load(int32_t index);
};
