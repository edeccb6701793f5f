// FXController: the two effect templates that contacts spawn at the runner: a burst of money
// for a pickup and a burst of lost money for a hazard. A spawned copy is not tracked; the
// templates remove their own copies (an AutoDestroy on the template's root).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

class FXController : public Component {
 public:
  // The newest one created; cleared when that one goes.
  static FXController* Instance;

  SceneTemplate dollars;
  SceneTemplate badDollars;

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "FXController"; }
};
