// FPSCounter: the label shows the frames of each second of frame time.
#include "util/fps_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

class FPSCounterTest : public EngineFixture {};

TEST_F(FPSCounterTest, ShowsSixtyOrSixtyOneOncePerSecondAtSixtyFramesPerSecond) {
  SceneObject& o = Create("fps");
  TextLabel& label = o.AddComponent<TextLabel>();
  o.AddComponentWith<FPSCounter>([&](FPSCounter& c) { c.counterText = &label; });
  // Each write is read and wiped, so that a repeated count is seen too.
  std::vector<int> writtenAtFrame;
  std::vector<std::string> shown;
  for (int frame = 1; frame <= 600; ++frame) {
    Step(1);
    if (!label.text.empty()) {
      writtenAtFrame.push_back(frame);
      shown.push_back(std::exchange(label.text, ""));
    }
  }
  ASSERT_GE(shown.size(), 9u);  // ten seconds of frames
  for (const std::string& s : shown) EXPECT_TRUE(s == "60" || s == "61") << s;
  // Counting starts over in the frame that shows: the frames between two writes are the count.
  for (size_t i = 1; i < writtenAtFrame.size(); ++i) {
    EXPECT_EQ(std::to_string(writtenAtFrame[i] - writtenAtFrame[i - 1]), shown[i]);
  }
}

TEST_F(FPSCounterTest, FramesWithoutATimeStepAreNotCounted) {
  SceneObject& o = Create("fps");
  TextLabel& label = o.AddComponent<TextLabel>();
  o.AddComponentWith<FPSCounter>([&](FPSCounter& c) { c.counterText = &label; });
  std::vector<std::string> shown;
  const auto run = [&](int frames, double step) {
    for (int i = 0; i < frames; ++i) {
      engine->Frame(step);
      if (!label.text.empty()) shown.push_back(std::exchange(label.text, ""));
    }
  };
  // Half a second of play, five seconds on the pause screen at 60 frames a second of no game
  // time, then two seconds of play again.
  run(30, kFrame);
  run(300, 0.0);
  run(120, kFrame);
  ASSERT_GE(shown.size(), 2u);
  for (const std::string& s : shown) EXPECT_TRUE(s == "60" || s == "61") << s;
}

TEST_F(FPSCounterTest, WithoutALabelItCountsQuietly) {
  Create("fps").AddComponent<FPSCounter>();
  Step(200);
  EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

}  // namespace
