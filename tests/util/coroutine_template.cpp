// CoroutineTemplate: when the delayed and next-frame calls arrive, and that they end with the host.
#include "util/coroutine_template.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

class Host : public Component {};

class CoroutineTemplateTest : public EngineFixture {
 protected:
  Host& host = Create("host").AddComponent<Host>();
  std::vector<uint64_t> calls;  // frame numbers of the calls
  std::function<void()> Note() {
    return [this] { calls.push_back(Time::FrameCount()); };
  }
};

TEST_F(CoroutineTemplateTest, DoAfterNextFrameCallsInTheNextFrameOnly) {
  const uint64_t frame = Time::FrameCount();
  CoroutineTemplate::DoAfterNextFrameCoroutine(host, Note());
  EXPECT_TRUE(calls.empty()) << "never inside the call";
  Step(3);
  EXPECT_EQ(calls, (std::vector<uint64_t>{frame + 1}));
}

TEST_F(CoroutineTemplateTest, WaitAndDoCallsOnceAfterTheGameTime) {
  auto item = CoroutineTemplate::WaitAndDoCoroutine(host, 0.5f, Note());
  EXPECT_TRUE(item->Coroutine().IsRunning());
  StepSeconds(0.45);
  EXPECT_TRUE(calls.empty());
  StepSeconds(0.1);
  EXPECT_EQ(calls.size(), 1u);
  Step(60);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(item->Coroutine().IsRunning());
}

TEST_F(CoroutineTemplateTest, WaitOfZeroSecondsCallsInALaterFrame) {
  CoroutineTemplate::WaitAndDoCoroutine(host, 0.0f, Note());
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CoroutineTemplateTest, StoppedOrDisabledHostCallsNothing) {
  auto stopped = CoroutineTemplate::WaitAndDoCoroutine(host, 0.1f, Note());
  stopped->Stop();
  Host& other = Create("other").AddComponent<Host>();
  CoroutineTemplate::DoAfterNextFrameCoroutine(other, Note());
  other.SetEnabled(false);
  StepSeconds(0.5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CoroutineTemplateTest, MissingActionEndsTheRoutineWithAnError) {
  auto item = CoroutineTemplate::DoAfterNextFrameCoroutine(host, nullptr);
  Step(2);
  EXPECT_FALSE(item->Coroutine().IsRunning());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "no action given"));
}

}  // namespace
