// Frame clocks: where the length of each frame comes from. The windowed game uses the wall
// clock; the headless runner and the tests use a fixed step so that every run is deterministic.
#pragma once

#include <chrono>

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds of real time since the previous call (the first call: one nominal frame).
  virtual double NextDelta() = 0;
};

class FixedClock final : public FrameClock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextDelta() override { return step_; }

 private:
  double step_;
};

class WallClock final : public FrameClock {
 public:
  double NextDelta() override {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
      started_ = true;
      last_ = now;
      return 1.0 / 60.0;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};
