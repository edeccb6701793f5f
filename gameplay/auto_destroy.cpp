// AutoDestroy: the countdown.
#include "gameplay/auto_destroy.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

// Enabling starts a routine with a copy of sec, so later changes miss a running countdown.
void AutoDestroy::OnEnabled() { StartRoutine(DestroyLater(sec)); }

Routine AutoDestroy::DestroyLater(float seconds) {
  co_await WaitSeconds(seconds);
  Destroy(object());
}
