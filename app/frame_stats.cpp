// The figures of a windowed run's frames.
#include "app/frame_stats.h"

#include <algorithm>

void FrameStats::AddFrame(double ms, Clock::time_point now) {
  ++frames;
  if (workMs.size() < kKeptFrames) workMs.push_back(static_cast<float>(ms));
  recent_.push_back(now);
  FramesInLastSecond(now);
}

double FrameStats::MedianWorkMs() const {
  if (workMs.empty()) return 0;
  std::vector<float> sorted = workMs;
  const auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  return *middle;
}

int FrameStats::FramesInLastSecond(Clock::time_point now) {
  while (!recent_.empty() && now - recent_.front() > std::chrono::seconds(1)) recent_.pop_front();
  return static_cast<int>(recent_.size());
}
