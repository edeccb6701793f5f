// GameC: the game controller. One frame after the main scene has started it announces that
// initialisation is complete and starts the level whose number is stored in the save; every later
// start of a level (next level, restart) goes through LoadLevel and is announced with OnLevelStart.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"

class GameC : public Component {
 public:
  // The registered controller: the first one created stays.
  static GameC* Instance;

  Event<> OnInitComplite;         // once per run, one frame after start-up
  Event<int32_t> OnLevelStart;    // every level start, with the stored level number
  Event<bool> OnLevelEnd;         // LevelEnd, true when the player won

  // Reports the start to analytics and raises OnLevelStart with the stored level number.
  void LoadLevel();
  // For authored controls: reports the end to analytics and raises OnLevelEnd.
  void LevelEnd(bool playerWin);
  // Raises the stored level number by one and starts that level.
  void NextLevel();
  // Starts the same stored level again.
  void RestartLevel();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void UnloadLevel(bool nextLvl);
  // One frame after the first frame: every component of the main scene has added its listeners.
  void DeferredStart();
};
