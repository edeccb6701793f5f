// FrameStats: the frames of the last second, counted in a ring that keeps its room.
#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace {

using Clock = FrameStats::Clock;

TEST(FrameStatsTest, CountsTheFramesOfTheLastSecond) {
  FrameStats stats;
  const Clock::time_point start{};
  const auto at = [start](double seconds) {
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  for (int i = 0; i < 180; ++i) stats.AddFrame(1.0, at(i / 60.0));  // three seconds at 60
  EXPECT_EQ(stats.FramesInLastSecond(at(179 / 60.0)), 61);
  EXPECT_EQ(stats.FramesInLastSecond(at(3.5)), 30);  // from 2.5 s on
  EXPECT_EQ(stats.FramesInLastSecond(at(10)), 0);
  EXPECT_EQ(stats.frames, 180);
  EXPECT_DOUBLE_EQ(stats.MedianWorkMs(), 1.0);
}

TEST(FrameStatsTest, AFasterRunThanTheRingHoldsReadsTheRingsSize) {
  FrameStats stats;
  const Clock::time_point start{};
  for (size_t i = 0; i < 3 * FrameStats::kRecentFrames; ++i) stats.AddFrame(0.1, start + std::chrono::microseconds(i));
  EXPECT_EQ(stats.FramesInLastSecond(start + std::chrono::milliseconds(10)), static_cast<int>(FrameStats::kRecentFrames));
}

}  // namespace
