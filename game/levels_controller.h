// LevelsController: turns each level start of the game controller into a load by the level
// source found on its own object. Around every load it raises OnLevelLoadingStart and, when the
// source reports the level loaded, OnLevelLoaded. The level number maps to an index by the
// remainder of the source's count, so the list starts over after its last level.
#pragma once

#include <cstdint>

#include "game/i_level_provider.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

class LevelsController : public Component {
 public:
  Event<> OnLevelLoadingStart;  // the start of every load or reload
  Event<> OnLevelLoaded;        // relays the source's OnLevelLoaded

  // The registered controller: the first one created stays.
  static LevelsController* Instance;

  // The level source, found at creation on this object (the first component that is one).
  Ref<ILevelProvider> levelProvider;

  // The source's count, or 0 without a source.
  int LevelsCount() const;

  // The level index of a level number for a source with `count` levels: the number itself for
  // 0 levels, else the remainder of a division truncated towards zero (it keeps the number's sign).
  static int32_t LevelIndex(int32_t levelNumber, int count);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void LoadLevel(int32_t levelNumber);
  void Reload();
  void TriggerEvent();
};
