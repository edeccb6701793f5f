// TweenHandle: the fluent setters, applied to the record the handle names while it plays.
#include "platform/tween/tween_handle.h"

#include <utility>

#include "platform/tween/tween_system.h"

namespace {

// Null when there is no engine or it has no tween system; the handle's methods then do nothing
// instead of failing.
TweenSystem* System() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindSystem<TweenSystem>() : nullptr;
}

TweenRecord* Playing(const TweenHandle& h) {
  TweenSystem* s = System();
  return s ? s->FindPlaying(h) : nullptr;
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenRecord* r = Playing(*this)) r->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (TweenRecord* r = Playing(*this)) {
    // Any negative count becomes -1, endless, and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // The comparison also turns NaN into no delay.
  if (TweenRecord* r = Playing(*this)) r->delay = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (TweenRecord* r = Playing(*this)) r->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  // Works from inside the running callback too: Fire empties the field first and puts the old
  // function back only if no new one was set.
  if (TweenRecord* r = Playing(*this)) r->onUpdate = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenSystem* s = System()) s->Kill(*this, complete);
}

// Already false inside the tween's own completion callback, since Complete changes the state
// before calling it.
bool TweenHandle::IsActive() const { return Playing(*this) != nullptr; }
