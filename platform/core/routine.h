// Routines: resumable C++20 coroutines hosted by a component.
//
// - `Component::StartRoutine(r)` runs the first step inside the call and returns a handle; later
//   steps run once per frame, in the routine phase after all OnFrame calls.
// - Awaitables: NextFrame(), WaitSeconds(s) (game time), WaitUnscaledSeconds(s) (real time),
//   WaitUntil(condition) (checked once per frame), a RoutineHandle (resumes right after that
//   routine ends; in the next frame if it had already ended), and any object with isDone().
//   Every wait except on another routine resumes in a later frame, never inside the call: a wait
//   of 0 seconds resumes in the next frame.
// - A routine ends with its host: stopping it by handle, stopping all of the host's, disabling,
//   deactivating or destroying the host destroys the coroutine frame, so none of its remaining
//   steps or callbacks run. A routine that stops itself (or its host) does so at its next wait.
// - Write routines as member functions or free functions taking their arguments by value; never
//   as a lambda with captures (the captures die with the lambda object).
// - Coroutine frames come from a pool: starting and ending routines in a steady state does not
//   touch the heap.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

class Component;
class RoutineScheduler;

// A weak, copyable name of a started routine: for stopping it and for waiting on it.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;

  // True while the routine has not ended (finished or stopped).
  bool IsRunning() const;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// The owner of a routine that has not been started yet. Move-only; starting it hands the
// coroutine to the scheduler. A Routine dropped unstarted is destroyed without running.
class Routine {
 public:
  struct promise_type {
    uint32_t slot = 0;  // scheduler slot once started

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine waits for. Filled by the awaitables, read by the scheduler.
enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, UnscaledSeconds, Condition, Routine };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double until = 0;                           // time to reach, for the timed waits
  bool (*condition)(const void*) = nullptr;   // for Condition
  const void* context = nullptr;              // the condition's object, alive while suspended
  RoutineHandle target;                       // for Routine
};

namespace routine_detail {
// Writes the error line for a routine body that threw; call it from unhandled_exception.
void ReportFailure() noexcept;

inline WaitRequest Wait(WaitKind kind, double until = 0) {
  WaitRequest w;
  w.kind = kind;
  w.until = until;
  return w;
}
// Suspends the calling routine with the given wait; implemented by the scheduler.
void Suspend(Routine::Handle h, const WaitRequest& wait);
double GameTime();
double UnscaledTime();
}  // namespace routine_detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, routine_detail::Wait(WaitKind::NextFrame)); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(h, routine_detail::Wait(WaitKind::GameSeconds, routine_detail::GameTime() + seconds));
  }
  void await_resume() const noexcept {}
};

struct WaitUnscaledSeconds {
  explicit WaitUnscaledSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(h, routine_detail::Wait(WaitKind::UnscaledSeconds, routine_detail::UnscaledTime() + seconds));
  }
  void await_resume() const noexcept {}
};

// Waits until `condition()` is true, checked once per frame from the next frame on. The
// callable lives in the awaiting routine's frame while it waits.
template <class F>
struct WaitUntil {
  explicit WaitUntil(F f) : condition(std::move(f)) {}
  F condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    WaitRequest w = routine_detail::Wait(WaitKind::Condition);
    w.condition = [](const void* self) { return static_cast<bool>(static_cast<const WaitUntil*>(self)->condition()); };
    w.context = this;
    routine_detail::Suspend(h, w);
  }
  void await_resume() const noexcept {}
};

struct RoutineAwaiter {
  RoutineHandle target;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    WaitRequest w = routine_detail::Wait(WaitKind::Routine);
    w.target = target;
    routine_detail::Suspend(h, w);
  }
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle h) { return RoutineAwaiter{h}; }

// Anything with `bool isDone() const` (asynchronous operations) can be awaited.
template <class Op>
  requires requires(const Op& op) { { op.isDone() } -> std::convertible_to<bool>; }
auto operator co_await(const Op& op) {
  return WaitUntil([&op] { return op.isDone(); });
}
