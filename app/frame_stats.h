// FrameStats: the figures of a windowed run's frames: how many ran, how long the game's own work
// took in each (the engine's frame with its drawing, without the wait for the display), and the
// frame rate over the last second. The browser page reports them in its status.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

struct FrameStats {
  using Clock = std::chrono::steady_clock;
  // Frames whose work time is kept for the median: a long session keeps its first hour's.
  static constexpr size_t kKeptFrames = 60 * 60 * 60;

  // Frames of the last second that are told apart: a faster run reads this many.
  static constexpr size_t kRecentFrames = 2048;

  int64_t frames = 0;
  std::vector<float> workMs;

  // Room for all that is kept, so that a frame never allocates.
  FrameStats() { workMs.reserve(kKeptFrames); }
  void AddFrame(double ms, Clock::time_point now = Clock::now());
  double MedianWorkMs() const;  // 0 before the first frame
  int FramesInLastSecond(Clock::time_point now = Clock::now());

 private:
  std::array<Clock::time_point, kRecentFrames> recent_{};  // a ring: the newest at head_ - 1
  size_t head_ = 0, count_ = 0;
};
