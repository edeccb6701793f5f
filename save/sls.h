// SLS: the static way in to the save document for every other part of the game.
#pragma once

#include "save/save_load_system.h"

class SLS {
 public:
  // The document of the registered save component; null when there is none.
  static SaveLoadData* Data() {
    return SaveLoadSystem::Instance ? SaveLoadSystem::Instance->Data() : nullptr;
  }
  // An immediate write, even inside a quiet period (for lists changed in place).
  static void Save() {
    if (SaveLoadSystem::Instance) SaveLoadSystem::Instance->SaveData();
  }
};
