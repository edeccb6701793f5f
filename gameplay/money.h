// Money: a pickup that spins about its vertical axis (one turn per 5.5 seconds) and bobs half a
// unit up and down (2 seconds each way, along its curve) for as long as it lives.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/curve/curve.h"

class Money : public Component {
 public:
  Curve curve;  // easing of the bob

  void OnFirstFrame() override;
  const char* KindName() const override { return "Money"; }

 private:
  void Spin();
  Routine Bob();
};
