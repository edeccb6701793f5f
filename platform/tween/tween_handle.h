// TweenHandle: the weak, copyable name of a running tween, with the fluent setters
//   Tween::FillAmount(image, 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete(fn);
// Every operation on a handle whose tween has ended (completed, killed, or gone with its
// target) does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, Yoyo };

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  // The shape of the progress; kDefaultEase (OutQuad) when never set.
  TweenHandle SetEase(Ease ease) const;
  // Plays `loops` times in all (1: once, the default); -1 loops until killed.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds of game time before it starts; its start values are read when it starts.
  TweenHandle SetDelay(float seconds) const;
  // Called once when the last loop ends (also by Kill with `complete`), never for a tween killed
  // without completing or gone with its target.
  TweenHandle OnComplete(std::function<void()> callback) const;
  // Called after every update that moved it.
  TweenHandle OnUpdate(std::function<void()> callback) const;

  // Ends it now. With `complete` it first jumps to its end (the end of the last loop, or of the
  // current one for endless loops) and runs its completion callback; without, the target keeps
  // the values it has and no callback runs.
  void Kill(bool complete = false) const;

  // True while it plays (or waits for its delay).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const TweenHandle&) const = default;

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 names no tween
};
