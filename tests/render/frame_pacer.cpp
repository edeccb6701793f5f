// Frame pacing: the wait that holds the frame rate, without drift and without a rush to catch
// up after a long frame.
#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

namespace render {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FramePacer, WaitsOutTheRestOfTheFrame) {
  FramePacer pacer;
  const Clock::time_point t0{};
  pacer.Reset(t0);
  // 60 frames per second: a frame that took 5 ms waits about 11.7 ms more.
  const auto wait = pacer.WaitAfterFrame(t0 + milliseconds(5), 60);
  EXPECT_NEAR(Ms(wait), 1000.0 / 60 - 5, 0.01);
}

TEST(FramePacer, HoldsTheRateOverManyFramesWithoutDrift) {
  FramePacer pacer;
  Clock::time_point now{};
  pacer.Reset(now);
  for (int i = 0; i < 600; ++i) {
    now += milliseconds(3);  // the frame's work
    now += pacer.WaitAfterFrame(now, 30);
  }
  // 600 frames at 30 per second: 20 seconds, to the microsecond.
  EXPECT_NEAR(std::chrono::duration<double>(now - Clock::time_point{}).count(), 20.0, 1e-5);
}

TEST(FramePacer, AfterALongFrameItStartsAfreshInsteadOfRushing) {
  FramePacer pacer;
  Clock::time_point now{};
  pacer.Reset(now);
  now += milliseconds(200);  // a stall
  EXPECT_EQ(pacer.WaitAfterFrame(now, 60), Clock::duration::zero());
  // The next quick frame waits its full share again.
  now += milliseconds(2);
  EXPECT_GT(pacer.WaitAfterFrame(now, 60), milliseconds(14));
}

TEST(FramePacer, ASlightlyLateFrameIsMadeUpByTheNext) {
  FramePacer pacer;
  Clock::time_point now{};
  pacer.Reset(now);
  now += milliseconds(20);  // 3.3 ms late at 60 per second
  EXPECT_EQ(pacer.WaitAfterFrame(now, 60), Clock::duration::zero());
  now += milliseconds(5);
  const auto wait = pacer.WaitAfterFrame(now, 60);
  EXPECT_NEAR(Ms(wait), 2 * 1000.0 / 60 - 25, 0.01);
}

TEST(FramePacer, NoTargetMeansSixty) {
  FramePacer a, b;
  a.Reset({});
  b.Reset({});
  EXPECT_EQ(a.WaitAfterFrame(Clock::time_point{} + microseconds(100), -1),
            b.WaitAfterFrame(Clock::time_point{} + microseconds(100), 60));
}

}  // namespace
}  // namespace render
