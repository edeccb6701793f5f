// The figures of a windowed run's frames.
#include "app/frame_stats.h"

#include <algorithm>

void FrameStats::AddFrame(double ms, Clock::time_point now) {
  ++frames;
  if (workMs.size() < kKeptFrames) workMs.push_back(static_cast<float>(ms));
  recent_[head_] = now;
  head_ = (head_ + 1) % kRecentFrames;
  count_ = std::min(count_ + 1, kRecentFrames);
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
  // The oldest kept frame is count_ places behind the head.
  while (count_ > 0 && now - recent_[(head_ + kRecentFrames - count_) % kRecentFrames] > std::chrono::seconds(1)) {
    --count_;
  }
  return static_cast<int>(count_);
}
