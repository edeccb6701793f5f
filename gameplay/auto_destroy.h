// AutoDestroy: removes its object a set time after the object is enabled (short-lived effects
// and objects). The countdown runs on this component, so it starts again at every enabling.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

class AutoDestroy : public Component {
 public:
  float sec = 1.0f;

  void OnEnabled() override;
  const char* KindName() const override { return "AutoDestroy"; }

 private:
  Routine DestroyLater(float seconds);
};
