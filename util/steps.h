// Steps: a routine body that keeps its place when it is stopped.
//
// An engine routine is destroyed when it is stopped. A `Steps` body lives apart from the routine
// that drives it: `RunSteps` resumes the body until it yields a wait, waits, and goes on. Stopping
// the driving routine leaves the body suspended at its last yield, so a later `RunSteps` on the
// same body continues from there instead of starting over (the chains of CoroutineItem rely on
// it). Write bodies as free or member functions taking their arguments by value.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/routine.h"

// What a body waits for between two of its steps.
struct StepWait {
  enum class Kind : uint8_t { NextFrame, GameSeconds, Routine };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  RoutineHandle routine;

  static StepWait Frame() { return {}; }
  static StepWait Seconds(float s) { return {Kind::GameSeconds, s, {}}; }
  static StepWait Until(RoutineHandle h) { return {Kind::Routine, 0, h}; }
};

class Steps {
 public:
  struct promise_type {
    StepWait current;

    Steps get_return_object() { return Steps(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(StepWait wait) noexcept {
      current = wait;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Frames share the pool of the engine's routine frames.
    static void* operator new(std::size_t size) { return Routine::promise_type::operator new(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      Routine::promise_type::operator delete(frame, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Steps() = default;
  Steps(Steps&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Steps& operator=(Steps&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Steps() { Reset(); }

  // Runs the body up to its next wait. False once the body has ended (or when it is already
  // running further up the stack, which would otherwise resume a running coroutine).
  bool MoveNext();
  const StepWait& Current() const { return handle_.promise().current; }
  bool Done() const { return !handle_ || handle_.done(); }

 private:
  explicit Steps(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
  bool running_ = false;
};

using StepsPtr = std::shared_ptr<Steps>;

inline StepsPtr MakeSteps(Steps body) { return std::make_shared<Steps>(std::move(body)); }

// Awaits a body's wait inside the engine routine that drives it.
struct StepAwaiter {
  StepWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    switch (wait.kind) {
      case StepWait::Kind::NextFrame:
        NextFrame{}.await_suspend(h);
        break;
      case StepWait::Kind::GameSeconds:
        WaitSeconds(wait.seconds).await_suspend(h);
        break;
      case StepWait::Kind::Routine:
        RoutineAwaiter{wait.routine}.await_suspend(h);
        break;
    }
  }
  void await_resume() const noexcept {}
};

// The engine routine that drives a body: start it with `host.StartRoutine(RunSteps(body))`.
Routine RunSteps(StepsPtr body);
