// RoutineScheduler: owns the started routines of one engine and resumes them once per frame.
// Slots are recycled with a generation, so stale handles never name a newer routine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/routine.h"

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` on `host` (assumed active and enabled): runs its first step now.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& host);
  bool IsRunning(RoutineHandle handle) const;

  // The frame now running; waits begun in it end in a later frame.
  void SetFrame(uint64_t frame);
  // The routine phase of a frame: resumes every routine whose wait is over.
  void RunPass(uint64_t frame, double gameTime, double unscaledTime);

  // Called by the awaitables of the routine being resumed.
  void Suspend(Routine::Handle h, const WaitRequest& wait);

  size_t runningCount() const { return active_.size(); }

  // The scheduler of the running engine (for the awaitables).
  static RoutineScheduler* Current();

 private:
  struct Slot {
    Routine::Handle handle;
    Component* host = nullptr;
    uint32_t generation = 1;
    uint32_t prevInHost = 0, nextInHost = 0;  // this host's routines, 0 ends the list
    uint32_t nextFree = 0;
    WaitRequest wait;
    uint64_t waitFrame = 0;     // frame in which the wait began
    uint32_t waiters = 0;       // routines that began waiting on this one
    bool inUse = false;
    bool resuming = false;      // its code is on the stack right now
    bool stopRequested = false; // end it when it next suspends
    bool ended = false;         // finished or stopped; slot freed at the end of the pass
  };

  uint32_t AllocSlot();
  void Resume(uint32_t index);
  void End(uint32_t index);
  void Unlink(uint32_t index);
  void FreeEnded();
  bool Ready(const Slot& s, uint64_t frame, double gameTime, double unscaledTime) const;

  std::vector<Slot> slots_;         // slot 0 is unused so that 0 can end lists
  uint32_t freeHead_ = 0;
  std::vector<uint32_t> active_;    // started routines in start order
  std::vector<uint32_t> woken_;     // routines whose awaited routine ended during the pass
  std::vector<uint32_t> wokenBatch_;  // the batch of woken_ being resumed (the two trade storage)
  std::vector<uint32_t> endedSlots_;
  uint64_t frame_ = 0;
  bool inPass_ = false;
  RoutineScheduler* previous_;
};
