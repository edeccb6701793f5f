// LevelTally: follows the levels of a run for the headless runner's --levels. A level is
// finished when its outcome (won or lost) is in and the next level has started, that is once
// the player has gone through its panels; each finished level is printed with its outcome, the
// coins and the stored level at that moment:
//   level 3: won, coins 430, stored level 3
#pragma once

#include <cstdint>

#include "game/level_controller.h"
#include "platform/core/object.h"

class LevelTally {
 public:
  // Call after every frame.
  void AfterFrame();
  int finished() const { return finished_; }
  int won() const { return won_; }
  // The run's closing line: "levels: 2 finished (2 won), coins 800, stored level 2".
  void PrintSummary() const;

 private:
  Ref<LevelController> current_;
  int32_t number_ = 0;        // the stored level while it was played, counted from 0
  const char* outcome_ = nullptr;
  int finished_ = 0, won_ = 0;
};
