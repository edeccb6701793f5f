// The routine scheduler and the pool that routine frames are allocated from.
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <new>
#include <string>

#include "platform/core/component.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ROUTINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ROUTINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ROUTINE_POISON(p, n) ((void)(p), (void)(n))
#define ROUTINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// Size classes of 64 bytes to 8 KiB, powers of two. Blocks are carved from chunks that live for
// the whole process; larger frames go to the heap.
constexpr size_t kMinClassShift = 6;
constexpr size_t kClassCount = 8;
constexpr size_t kBlocksPerChunk = 32;

// Each size class keeps a singly linked list of its free blocks, with the link stored in the first
// bytes of the free block itself, so the bookkeeping needs no extra memory. Blocks return to their
// list, never to the heap, until the pool is destroyed.
struct FramePool {
  void* freeList[kClassCount] = {};
  std::vector<void*> chunks;

  ~FramePool() {
    for (void* c : chunks) ::operator delete(c);
  }

  // Picks the smallest class that fits: 64 bytes gives class 0, 65 gives class 1 (128-byte
  // blocks), 8192 gives class 7, and 8193 gives -1, which sends the frame to the heap.
  static int ClassOf(size_t size) {
    for (size_t c = 0; c < kClassCount; ++c) {
      if (size <= (size_t{1} << (kMinClassShift + c))) return static_cast<int>(c);
    }
    return -1;
  }

  void* Take(int cls) {
    const size_t blockSize = size_t{1} << (kMinClassShift + static_cast<size_t>(cls));
    if (!freeList[cls]) {
      char* chunk = static_cast<char*>(::operator new(blockSize * kBlocksPerChunk));
      chunks.push_back(chunk);
      for (size_t i = 0; i < kBlocksPerChunk; ++i) Give(cls, chunk + i * blockSize);
    }
    void* block = freeList[cls];
    // The whole block becomes usable again before it is handed out; the link read next overlaps
    // the bytes the new frame will write, so it must be taken before returning.
    ROUTINE_UNPOISON(block, blockSize);
    freeList[cls] = *static_cast<void**>(block);
    return block;
  }

  void Give(int cls, void* block) {
    const size_t blockSize = size_t{1} << (kMinClassShift + static_cast<size_t>(cls));
    *static_cast<void**>(block) = freeList[cls];
    freeList[cls] = block;
    // The link at the start stays readable for the next Take; the rest is poisoned so that
    // address-sanitizer builds report use of a frame after its end.
    ROUTINE_POISON(static_cast<char*>(block) + sizeof(void*), blockSize - sizeof(void*));
  }
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

RoutineScheduler* g_current = nullptr;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  int cls = FramePool::ClassOf(size);
  if (cls < 0) return ::operator new(size);
  return Pool().Take(cls);
}

// The class is worked out again from the size, so this must make the same choice as operator new
// or a heap frame would land in a pool list.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  int cls = FramePool::ClassOf(size);
  if (cls < 0) {
    ::operator delete(frame);
    return;
  }
  Pool().Give(cls, frame);
}

void Routine::promise_type::unhandled_exception() noexcept { routine_detail::ReportFailure(); }

// Rethrows the exception being handled to learn its type, so it must run while one is current; a
// bare throw without one terminates the process. Once it returns, the coroutine moves to its final
// suspend point and Resume ends it like a finished routine.
void routine_detail::ReportFailure() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine failed and ended: ") + e.what());
  } catch (...) {
    Log::Error("a routine failed and ended");
  }
}

bool RoutineHandle::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s && s->IsRunning(*this);
}

namespace routine_detail {
void Suspend(Routine::Handle h, const WaitRequest& wait) {
  RoutineScheduler* s = RoutineScheduler::Current();
  assert(s && "a routine waits outside a running engine");
  s->Suspend(h, wait);
}
double GameTime() { return Time::SinceStart(); }
double UnscaledTime() { return Time::UnscaledSinceStart(); }
}  // namespace routine_detail

// Schedulers nest: the newest becomes current and its destructor puts the previous one back, so
// they must be destroyed in reverse order of creation.
RoutineScheduler::RoutineScheduler() : previous_(g_current) {
  slots_.resize(1);  // slot 0 ends the lists
  slots_.reserve(256);
  active_.reserve(256);
  // Room for the routines that end or wake in one pass, so that passes do not allocate.
  endedSlots_.reserve(64);
  woken_.reserve(32);
  wokenBatch_.reserve(32);
  g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.inUse && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
  g_current = previous_;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

// Generation is left alone here because End has already advanced it. May grow slots_, which
// invalidates every Slot reference held by a caller.
uint32_t RoutineScheduler::AllocSlot() {
  uint32_t index;
  if (freeHead_ != 0) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.inUse = true;
  s.resuming = s.stopRequested = s.ended = false;
  s.wait = {};
  s.waiters = 0;
  s.nextFree = 0;
  return index;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t index = AllocSlot();
  {
    Slot& s = slots_[index];
    s.handle = h;
    s.host = &host;
    s.prevInHost = 0;
    // New routines go to the head of the host's list, so StopAll meets the newest first.
    s.nextInHost = host.firstRoutine_;
    if (host.firstRoutine_) slots_[host.firstRoutine_].prevInHost = index;
    host.firstRoutine_ = index;
  }
  h.promise().slot = index;
  active_.push_back(index);
  // Built before the first step: if the routine finishes inside Resume, End advances the slot's
  // generation and this handle correctly reads as not running.
  RoutineHandle handle{index, slots_[index].generation};
  Resume(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.slot == 0 || handle.slot >= slots_.size()) return false;
  const Slot& s = slots_[handle.slot];
  return s.inUse && !s.ended && s.generation == handle.generation;
}

void RoutineScheduler::Suspend(Routine::Handle h, const WaitRequest& wait) {
  Slot& s = slots_[h.promise().slot];
  // Overwrites the None set by Resume just before the coroutine ran, so the slot holds the wait of
  // its latest suspension.
  s.wait = wait;
  s.waitFrame = frame_;
  // Waiting on a routine that has already ended resumes in the next frame.
  if (wait.kind == WaitKind::Routine) {
    if (IsRunning(wait.target)) {
      ++slots_[wait.target.slot].waiters;
    } else {
      s.wait.kind = WaitKind::NextFrame;
    }
  }
}

void RoutineScheduler::Resume(uint32_t index) {
  slots_[index].resuming = true;
  slots_[index].wait.kind = WaitKind::None;
  slots_[index].handle.resume();
  // The slot vector may have grown while the routine ran: index again.
  Slot& s = slots_[index];
  s.resuming = false;
  if (s.handle.done() || s.stopRequested) End(index);
}

void RoutineScheduler::Unlink(uint32_t index) {
  // A null host marks a slot already unlinked. With prevInHost at 0 the slot is the head, so the
  // host's own head index moves on instead.
  Slot& s = slots_[index];
  if (!s.host) return;
  if (s.prevInHost) {
    slots_[s.prevInHost].nextInHost = s.nextInHost;
  } else {
    s.host->firstRoutine_ = s.nextInHost;
  }
  if (s.nextInHost) slots_[s.nextInHost].prevInHost = s.prevInHost;
  s.host = nullptr;
  s.prevInHost = s.nextInHost = 0;
}

void RoutineScheduler::End(uint32_t index) {
  Slot& s = slots_[index];
  if (s.ended) return;
  // Marked ended, unlinked and given a new generation before the frame is destroyed, because
  // destructors in the frame can call back into the scheduler; a repeated End then returns at once
  // and old handles already fail.
  s.ended = true;
  Unlink(index);
  const RoutineHandle endedHandle{index, s.generation};
  const bool hadWaiters = s.waiters != 0;
  s.waiters = 0;
  // Generation 0 means an empty handle, so wrapping from 4294967295 goes to 1.
  if (++s.generation == 0) s.generation = 1;
  Routine::Handle h = std::exchange(s.handle, {});
  endedSlots_.push_back(index);
  h.destroy();  // may end other objects' lifetimes, so no Slot& is used after this

  // Routines waiting on this one resume right away when it ends during the routine phase;
  // otherwise the next pass finds them ready.
  if (inPass_ && hadWaiters) {
    // Waiters still hold the old generation, so they are matched against endedHandle, not against
    // the slot's current value.
    for (uint32_t other : active_) {
      const Slot& w = slots_[other];
      if (!w.ended && w.wait.kind == WaitKind::Routine && w.wait.target == endedHandle) woken_.push_back(other);
    }
  }
}

void RoutineScheduler::FreeEnded() {
  if (endedSlots_.empty()) return;
  // Must run before the loop below clears the ended flags it tests. Until this point an ended slot
  // stays out of the free list, so an index in active_ or woken_ cannot come to mean a newer
  // routine during a pass.
  std::erase_if(active_, [this](uint32_t i) { return slots_[i].ended; });
  for (uint32_t index : endedSlots_) {
    Slot& s = slots_[index];
    s.inUse = false;
    s.ended = false;
    s.nextFree = freeHead_;
    freeHead_ = index;
  }
  endedSlots_.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& s = slots_[handle.slot];
  // A coroutine that is executing may not be destroyed, so the request is noted and Resume carries
  // it out at the next suspension.
  if (s.resuming) {
    s.stopRequested = true;
  } else {
    End(handle.slot);
  }
}

void RoutineScheduler::StopAll(Component& host) {
  uint32_t index = host.firstRoutine_;
  while (index != 0) {
    // Read first, since End unlinks the slot and zeroes its links.
    uint32_t next = slots_[index].nextInHost;
    if (slots_[index].resuming) {
      slots_[index].stopRequested = true;
    } else {
      End(index);
    }
    index = next;
  }
}

bool RoutineScheduler::Ready(const Slot& s, uint64_t frame, double gameTime, double unscaledTime) const {
  // Ten steps of 0.1 sum to 0.9999999999999999, which still satisfies a wait until 1.0.
  constexpr double kTimeSlack = 1e-9;  // absorbs rounding in the summed frame steps
  switch (s.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return frame > s.waitFrame;
    case WaitKind::GameSeconds: return frame > s.waitFrame && gameTime + kTimeSlack >= s.wait.until;
    case WaitKind::UnscaledSeconds: return frame > s.waitFrame && unscaledTime + kTimeSlack >= s.wait.until;
    case WaitKind::Condition: return frame > s.waitFrame && s.wait.condition(s.wait.context);
    // No frame test here: a waiter may resume in the same frame in which its target ended. A
    // reused slot has another generation, so it also counts as ended.
    case WaitKind::Routine: return !IsRunning(s.wait.target);
  }
  return false;
}

void RoutineScheduler::SetFrame(uint64_t frame) { frame_ = frame; }

void RoutineScheduler::RunPass(uint64_t frame, double gameTime, double unscaledTime) {
  frame_ = frame;
  inPass_ = true;
  const size_t count = active_.size();  // routines started during the pass wait for the next one
  // Walks by index because Start can append to active_ and move its storage; nothing is erased
  // from it until FreeEnded.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    const Slot& s = slots_[index];
    if (s.ended || s.resuming) continue;
    if (Ready(s, frame, gameTime, unscaledTime)) Resume(index);
  }
  // Handles chains within one frame: if A waits on B and B on C, C's end wakes B, and if B then
  // finishes, A is woken in the next batch.
  while (!woken_.empty()) {
    // The emptied batch becomes the next woken_, so that a pass allocates nothing once both
    // have grown.
    wokenBatch_.clear();
    wokenBatch_.swap(woken_);
    for (uint32_t index : wokenBatch_) {
      const Slot& s = slots_[index];
      // An entry can be out of date: a waiter placed later in active_ than its target may already
      // have been resumed by the loop above, and may since have ended or begun another wait.
      if (s.inUse && !s.ended && !s.resuming && s.wait.kind == WaitKind::Routine && !IsRunning(s.wait.target)) {
        Resume(index);
      }
    }
  }
  inPass_ = false;
  FreeEnded();
}
