// MoneyMotion: the engine system that moves money items. One clock per frame in which items
// started counts, once per frame in the routine phase's after-work, how far the spin and the bob
// have come through their legs; then each item of the clock that is near a place of the
// Vicinity is placed from it. An item far from every place is not touched, so neither it nor
// the physics world's upkeep of its collider costs anything until it comes near.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

class Money;

struct MoneyClock {
  uint64_t startFrame = 0;  // the items' first frame; the legs advance from the frame after
  float bobProgress = 0;    // 0..1 through the current leg, as the leg's own routine would count it
  int bobLegs = 0;          // legs ended
  float spinProgress = 0;
  int spinLegs = 0;
  std::vector<Money*> items;  // they leave when disabled, before they can be freed
};

class MoneyMotion final : public EngineSystem {
 public:
  static constexpr float kSpinSeconds = 5.5f;
  static constexpr float kBobSeconds = 2;

  // The clock of the items starting in this frame.
  MoneyClock& Join(Money& item);
  void Leave(Money& item);
  void AfterRoutines() override;

 private:
  std::vector<MoneyClock> clocks_;
};
