// CustomLevelsProvider: a level source for a single hand-made level that is already part of the
// scene. It offers no levels (so level numbers pass through unchanged) and loads nothing; every
// request is reported loaded at once.
#pragma once

#include <cstdint>

#include "game/i_level_provider.h"
#include "platform/core/component.h"

class CustomLevelsProvider : public Component, public ILevelProvider {
 public:
  int LevelsCount() const override { return 0; }
  void LoadLevel(int32_t /*number*/) override { OnLevelLoaded.Raise(); }
  void Reload() override { OnLevelLoaded.Raise(); }
};
