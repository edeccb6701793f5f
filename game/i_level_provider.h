// ILevelProvider: a level source. The level loading controller hands it a level index and relays
// its OnLevelLoaded; the source decides where the level's content comes from.
#pragma once

#include <cstdint>

#include "platform/core/event.h"

class ILevelProvider {
 public:
  virtual ~ILevelProvider() = default;

  // Raised when a requested load or reload has finished.
  Event<> OnLevelLoaded;

  // Number of levels the source offers.
  virtual int LevelsCount() const = 0;
  // Loads the level with that index, replacing the current one.
  virtual void LoadLevel(int32_t number) = 0;
  // Loads the current level again.
  virtual void Reload() = 0;
};
