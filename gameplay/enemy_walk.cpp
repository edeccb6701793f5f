// EnemyWalk: the clocks and the enemies placed from them.
#include "gameplay/enemy_walk.h"

#include <algorithm>

#include "gameplay/enemy.h"
#include "platform/core/time.h"
#include "platform/core/vicinity.h"

// Counts patrol time once for each group of enemies that started together. Join groups them by
// frame number, AfterRoutines advances the clocks and places the walkers that are near, and Leave
// places a walker one last time before dropping it. Adding or erasing a clock can move the others,
// so a reference from Join is for immediate use.
EnemyClock& EnemyWalk::Join(Enemy& walker) {
  const uint64_t frame = Time::FrameCount();
  auto it = std::find_if(clocks_.begin(), clocks_.end(), [frame](const EnemyClock& c) { return c.startFrame == frame; });
  if (it == clocks_.end()) {
    EnemyClock& clock = clocks_.emplace_back();
    clock.startFrame = clock.advancedAt = frame;
    it = clocks_.end() - 1;
  }
  it->walkers.push_back(&walker);
  return *it;
}

void EnemyWalk::Leave(Enemy& walker) {
  for (auto clock = clocks_.begin(); clock != clocks_.end(); ++clock) {
    auto it = std::find(clock->walkers.begin(), clock->walkers.end(), &walker);
    if (it == clock->walkers.end()) continue;
    walker.Follow(*clock);
    clock->walkers.erase(it);
    // Erasing invalidates the loop's iterators, so the return has to follow at once.
    if (clock->walkers.empty()) clocks_.erase(clock);
    return;
  }
}

const EnemyClock* EnemyWalk::ClockOf(uint64_t startFrame) const {
  for (const EnemyClock& clock : clocks_) {
    if (clock.startFrame == startFrame) return &clock;
  }
  return nullptr;
}

void EnemyWalk::AfterRoutines() {
  const uint64_t frame = Time::FrameCount();
  const float step = Time::UnscaledDelta();
  const Vicinity::Now vicinity = Engine::Current().System<Vicinity>().Look();
  for (EnemyClock& clock : clocks_) {
    if (frame <= clock.startFrame) continue;
    clock.advancedAt = frame;
    // A leg that ends hands over to the next, whose first step is its start: progress 0.
    clock.progress += step / kLegSeconds;
    // The overshoot is dropped: 0.99 plus a step of 0.06 s (0.02) restarts at 0, not 0.01. At most
    // one leg ends per frame, however long the frame.
    if (!(clock.progress < 1)) {
      ++clock.legs;
      clock.progress = 0;
    }
    for (Enemy* walker : clock.walkers) {
      // The half length widens the test to the whole patrol, so a waiting enemy's outdated
      // position does not matter.
      if (vicinity.Near(walker->patrolMiddle(), walker->patrolHalfLength())) walker->Follow(clock);
    }
  }
}
