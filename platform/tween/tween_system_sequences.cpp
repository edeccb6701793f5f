// TweenSystem's sequences: tweens placed on a timeline that plays them forwards and backwards as
// the sequence's own loops run, and joining a tween to a sequence.
#include <algorithm>

#include "platform/log/log.h"
#include "platform/tween/tween_system.h"

// Plays a sequence's items from one timeline and adds items to it. A forward step visits the
// entries by rising start time, starting, showing and completing items as the time passes them. A
// backward step visits them in reverse and clears their done marks, so they can complete again on
// the next forward pass. Both steps rely on the start order kept when a tween joins.
void TweenSystem::ShowSequence(uint32_t slot, float previous, float time) {
  if (time >= previous) {
    for (size_t i = 0; i < At(slot).entries.size(); ++i) {
      const SequenceEntry entry = At(slot).entries[i];  // a callback may append and move the list
      TweenRecord& c = At(entry.slot);
      if (c.state != TweenRecord::State::Playing || entry.done || time < entry.start) continue;
      // Start values are read only when the timeline reaches the item, after earlier items were
      // applied in this pass.
      if (!c.started) Begin(c);
      const float total = c.TotalSeconds();
      if (!Apply(c, c.ChildDisplay(std::min(time - entry.start, total)))) {
        End(c, TweenRecord::State::Killed);
        continue;
      }
      FireUpdate(entry.slot);
      // An item at 0.5 with a total of 2 completes once time reaches 2.5; the done mark then keeps
      // later forward steps from firing onComplete again.
      if (time >= entry.start + total) {
        At(slot).entries[i].done = true;
        Fire(entry.slot, &TweenRecord::onComplete);
      }
      // A callback may have ended the sequence itself, so its remaining items must not be shown.
      if (At(slot).state != TweenRecord::State::Playing) return;
    }
    return;
  }
  for (size_t i = At(slot).entries.size(); i-- > 0;) {
    const SequenceEntry entry = At(slot).entries[i];
    TweenRecord& c = At(entry.slot);
    if (c.state != TweenRecord::State::Playing || !c.started || previous < entry.start) continue;
    const float total = c.TotalSeconds();
    // An item that ends at 2.5 is left alone while time is still 3.
    if (time > entry.start + total) continue;
    if (!Apply(c, c.ChildDisplay(std::max(time - entry.start, 0.0f)))) {
      End(c, TweenRecord::State::Killed);
      continue;
    }
    At(slot).entries[i].done = false;
    FireUpdate(entry.slot);
    if (At(slot).state != TweenRecord::State::Playing) return;
  }
}

// Goes from last to first so that, where items change the same value, the earliest one is applied
// last and its start value stays. No callbacks fire here.
void TweenSystem::RewindSequence(uint32_t slot) {
  for (size_t i = At(slot).entries.size(); i-- > 0;) {
    SequenceEntry& entry = At(slot).entries[i];
    entry.done = false;
    TweenRecord& c = At(entry.slot);
    if (c.state == TweenRecord::State::Playing && c.started && !Apply(c, c.ChildDisplay(0))) {
      End(c, TweenRecord::State::Killed);
    }
  }
}

bool TweenSystem::AddToSequence(TweenHandle sequence, TweenHandle tween, float atSeconds) {
  TweenRecord* s = FindPlaying(sequence);
  TweenRecord* t = FindPlaying(tween);
  if (!s || s->kind != TweenKind::Sequence || !t || t == s) {
    Log::Warning("a tween that has ended cannot join a sequence, nor can one join a sequence that has ended");
    return false;
  }
  // An endless tween would give the sequence an infinite duration.
  if (t->parent != 0 || t->kind == TweenKind::Sequence || t->loops < 0) {
    Log::Warning("a sequence takes plain tweens with counted loops that belong to no other sequence");
    return false;
  }
  t->parent = sequence.slot() + 1;
  changed_ = true;  // it leaves the list of standalone tweens
  t->waited = t->delay;
  const float start = std::max(atSeconds, 0.0f);
  auto& entries = s->entries;
  // Equal starts keep their order of joining: with starts 0, 1, 1, 2, a new item at 1 goes in
  // before the 2.
  auto at = std::upper_bound(entries.begin(), entries.end(), start,
                             [](float value, const SequenceEntry& e) { return value < e.start; });
  entries.insert(at, SequenceEntry{tween.slot(), start, false});
  s->duration = std::max(s->duration, start + t->TotalSeconds());
  s->lastStart = start;
  return true;
}
