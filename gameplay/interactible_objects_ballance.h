// InteractibleObjectsBallance: how far each kind of contact moves the money meter. The values
// are added to the meter as authored (the ...MinusVal ones are authored negative).
#pragma once

#include "platform/core/component.h"

class InteractibleObjectsBallance : public Component {
 public:
  // The newest one created; cleared when that one goes.
  static InteractibleObjectsBallance* Instance;

  float moneyAddVal = 0;
  float enemyMinusVal = 0;     // enemies and casinos
  float obstacleMinusVal = 0;
  float gateMinusVal = 0;      // red gates
  float gateAddVal = 0;        // green gates

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "InteractibleObjectsBallance"; }
};
