// MoneyMotion: the clocks and the items placed from them.
#include "gameplay/money_motion.h"

#include <algorithm>

#include "gameplay/money.h"
#include "platform/core/time.h"
#include "platform/core/vicinity.h"

// Advances spin and bob together for items that started in the same frame, then places the ones
// that are near. Join finds or creates the frame's clock; Leave brings an item up to date, removes
// it and drops a clock left empty.
MoneyClock& MoneyMotion::Join(Money& item) {
  const uint64_t frame = Time::FrameCount();
  auto it = std::find_if(clocks_.begin(), clocks_.end(), [frame](const MoneyClock& c) { return c.startFrame == frame; });
  if (it == clocks_.end()) {
    clocks_.emplace_back().startFrame = frame;
    it = clocks_.end() - 1;
  }
  it->items.push_back(&item);
  return *it;
}

void MoneyMotion::Leave(Money& item) {
  for (auto clock = clocks_.begin(); clock != clocks_.end(); ++clock) {
    auto it = std::find(clock->items.begin(), clock->items.end(), &item);
    if (it == clock->items.end()) continue;
    item.Follow(*clock);
    clock->items.erase(it);
    if (clock->items.empty()) clocks_.erase(clock);
    return;
  }
}

void MoneyMotion::AfterRoutines() {
  const uint64_t frame = Time::FrameCount();
  const float step = Time::UnscaledDelta();
  const Vicinity::Now vicinity = Engine::Current().System<Vicinity>().Look();
  for (MoneyClock& clock : clocks_) {
    // Items that joined in this frame keep progress 0 until the next one.
    if (frame <= clock.startFrame) continue;
    // A leg that ends hands over to the next, whose first step is its start: progress 0.
    clock.bobProgress += step / kBobSeconds;
    if (!(clock.bobProgress < 1)) {
      ++clock.bobLegs;
      clock.bobProgress = 0;
    }
    clock.spinProgress += step / kSpinSeconds;
    // Spin and bob wrap independently: after about 11 seconds, some five bob legs and two turns
    // have ended.
    if (!(clock.spinProgress < 1)) {
      ++clock.spinLegs;
      clock.spinProgress = 0;
    }
    for (Money* item : clock.items) {
      // Tested against the leg's start, which needs no placing first and lies within half a unit
      // of the item.
      if (vicinity.Near(item->bobFrom())) item->Follow(clock);
    }
  }
}
