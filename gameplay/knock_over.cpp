// KnockOver: the fall.
#include "gameplay/knock_over.h"

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

// Starts the turn at most once; the fall counts as done even without a body.
void KnockOver::Fall() {
  if (fallen_) return;
  fallen_ = true;
  if (SceneObject* b = body.Get()) Tween::RotateBy(b->transform(), {angle, 0, 0}, seconds).SetEase(Ease::OutBounce);
}
