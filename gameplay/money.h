// Money: a pickup that spins about its vertical axis (one turn per 5.5 seconds) and bobs half a
// unit up and down (2 seconds each way, along its curve) for as long as it lives. The spin
// chains a new turn from the end of each one and the bob starts each leg where the one before
// ended, both on the unscaled clock, from the frame after its first one until it is disabled.
//
// The items that start in the same frame advance through their legs in step, so their progress
// is counted once, by a MoneyMotion clock; an item is placed from that clock in each frame in
// which it is near a place of the Vicinity, and waits where it is otherwise (see Vicinity).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/curve/curve.h"
#include "platform/math/vec.h"

struct MoneyClock;

class Money : public Component {
 public:
  Curve curve;  // easing of the bob

  void OnFirstFrame() override;
  void OnDisabled() override;
  const char* KindName() const override { return "Money"; }

  // Places the item where its spin and bob are by the clock (legs it waited through included).
  void Follow(const MoneyClock& clock);
  // Where the bob's current leg starts: within half a unit of the item all along.
  Vec3 bobFrom() const { return bobFrom_; }

 private:
  Vec3 bobFrom_, bobTo_;
  float bobDirection_ = 1;
  int bobLegs_ = 0;   // legs of the bob behind it when it was last placed
  Vec3 spinFrom_;
  int spinLegs_ = 0;
  bool moving_ = false;  // from its first frame until it is disabled (for good, as a stopped routine)
};
