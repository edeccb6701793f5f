// EnemyWalk: the engine system that walks patrolling enemies. The enemies that start in the
// same frame walk their legs in step (3 seconds each, on the unscaled clock, from the frame
// after their first one), so their progress is counted once per frame by one clock, in the
// routine phase's after-work; then each enemy of the clock whose patrol comes near a place of the
// Vicinity is placed from it. An enemy far from every place is not touched, so neither it nor
// the physics world's upkeep of its collider costs anything until it comes near, and it is then
// where it would have been had it walked all along.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

class Enemy;

struct EnemyClock {
  uint64_t startFrame = 0;  // the enemies' first frame; the legs advance from the frame after
  uint64_t advancedAt = 0;  // the frame of the last advance (its start frame before the first)
  float progress = 0;       // 0..1 through the current leg, as the leg's own routine would count it
  int legs = 0;             // legs ended
  std::vector<Enemy*> walkers;  // they leave when they stop or are disabled, before they can be freed
};

class EnemyWalk final : public EngineSystem {
 public:
  static constexpr float kLegSeconds = 3;

  // The clock of the enemies starting in this frame.
  EnemyClock& Join(Enemy& walker);
  // Places the enemy where its clock has it by now, and lets it go.
  void Leave(Enemy& walker);
  // The clock of the enemies that started in `startFrame`, null once they have all left.
  const EnemyClock* ClockOf(uint64_t startFrame) const;
  void AfterRoutines() override;

 private:
  std::vector<EnemyClock> clocks_;
};
