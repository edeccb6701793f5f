// LevelController: the outcome object of one level (playing, won, lost). It comes with the
// level's content, so every new copy of a level starts with all flags false; nothing resets them.
// The runner sets `playing` on the first drag and ends the level through SetWin or SetLose.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "game/game_panels.h"

class LevelController : public Component {
 public:
  // The outcome object of the current level: the newest one created replaces the previous one.
  static LevelController* Instance;

  bool playing = false;  // the runner is running
  bool win = false;      // the level has been won
  bool lose = false;     // the level has been lost
  Ref<GamePanel> tutorial;  // the level's tutorial panel; the runner hides it when play starts

  // The first outcome of a level is the only one: both do nothing unless the level is playing.
  // A won level gives a warning pulse and opens the win panel (through LevelEndPanels).
  void SetWin();
  // A lost level gives a heavy pulse and opens the lose panel.
  void SetLose();

  void OnCreated() override;
  void OnDestroyed() override;
};
