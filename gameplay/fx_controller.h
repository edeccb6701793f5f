// FXController: the effect templates spawned at the runner: a burst of money for a pickup, a
// burst of lost money for a hazard, and a shower of coins for the win. A spawned copy is not
// tracked; the templates remove their own copies (an AutoDestroy on the template's root).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

class FXController : public Component {
 public:
  // The newest one created; cleared when that one goes.
  static FXController* Instance;

  SceneTemplate dollars;
  SceneTemplate badDollars;
  SceneTemplate winCoins;  // may be left empty: then the win spawns nothing

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "FXController"; }
};
