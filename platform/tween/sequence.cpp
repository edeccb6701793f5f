// Sequence: placing tweens, intervals and callbacks on the timeline.
#include "platform/tween/sequence.h"

#include <utility>

#include "platform/tween/tween_system.h"

namespace {

// Null once the tween has ended or when the handle names another kind of tween; each method below
// then changes nothing and still returns *this, so a chain goes on.
TweenRecord* SequenceRecord(const Sequence& s) {
  TweenRecord* r = TweenSystem::Current().FindPlaying(s);
  return (r && r->kind == TweenKind::Sequence) ? r : nullptr;
}

}  // namespace

Sequence& Sequence::Append(TweenHandle tween) {
  if (TweenRecord* r = SequenceRecord(*this)) TweenSystem::Current().AddToSequence(*this, tween, r->duration);
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  if (TweenRecord* r = SequenceRecord(*this)) TweenSystem::Current().AddToSequence(*this, tween, r->lastStart);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
  TweenRecord* r = SequenceRecord(*this);
  if (!r) return *this;
  // Inserting does not move the point that Join refers to.
  const float lastStart = r->lastStart;
  // Adding an item can move lastStart, so the saved value goes back once the add has succeeded.
  if (TweenSystem::Current().AddToSequence(*this, tween, atSeconds)) r->lastStart = lastStart;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenRecord* r = SequenceRecord(*this)) {
    // The interval counts as the item appended last: on a timeline 2 s long, an interval of 1 s
    // makes Join start at 2 and Append at 3. A zero or negative one still moves the Join point.
    r->lastStart = r->duration;
    if (seconds > 0) r->duration += seconds;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenRecord* s = SequenceRecord(*this);
  if (!s) return *this;
  const float at = s->duration;
  TweenRecord* c = nullptr;
  const TweenHandle h = TweenSystem::Current().Create(TweenKind::Callback, nullptr, 0, c);
  c->onComplete = std::move(callback);
  TweenSystem::Current().AddToSequence(*this, h, at);
  return *this;
}
