// Sequence: tweens played one after another on one timeline, with intervals and callbacks.
// Tweens are handed over right after they are created; from then on the sequence plays them
// (their own delays are ignored). The sequence itself loops, completes and is killed like
// any tween.
#pragma once

#include <functional>

#include "platform/tween/tween_handle.h"

class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}

  // At the end of the timeline.
  Sequence& Append(TweenHandle tween);
  // At the start time of the item appended last (so both play together).
  Sequence& Join(TweenHandle tween);
  // At `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
};
