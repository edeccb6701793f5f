// FrameStats: the figures of a windowed run's frames: how many ran, how long the game's own work
// took in each (the engine's frame with its drawing, without the wait for the display), and the
// frame rate over the last second. The browser page reports them in its status.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

struct FrameStats {
  using Clock = std::chrono::steady_clock;
  // Frames whose work time is kept for the median: a long session keeps its first hour's.
  static constexpr size_t kKeptFrames = 60 * 60 * 60;

  int64_t frames = 0;
  std::vector<float> workMs;

  void AddFrame(double ms, Clock::time_point now = Clock::now());
  double MedianWorkMs() const;  // 0 before the first frame
  int FramesInLastSecond(Clock::time_point now = Clock::now());

 private:
  std::deque<Clock::time_point> recent_;
};
