// CoroutineItem and CoroutineChainItem: starting, stopping, restarting and taking over bodies.
#include "util/coroutine_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

class Host : public Component {};

// Each number is pushed before the yield, so the first one appears inside the call that starts the
// routine and each later one needs another resume. The vector is held by pointer and must outlive
// the routine.
Steps Count(std::vector<int>* out, int n) {
  for (int i = 0; i < n; ++i) {
    out->push_back(i);
    co_yield StepWait::Frame();
  }
}

class CoroutineItemTest : public EngineFixture {
 protected:
  Host& host = Create("host").AddComponent<Host>();
  std::vector<int> seen;
};

TEST_F(CoroutineItemTest, StartsOnlyWhenAskedAndKeepsItsHandleAfterTheEnd) {
  auto idle = CoroutineItem::Create(host, MakeSteps(Count(&seen, 2)), false);
  EXPECT_FALSE(idle->Coroutine());
  idle->Stop();  // nothing to stop
  idle->Start();
  EXPECT_EQ(seen, (std::vector<int>{0}));
  // Kept to compare later: the item still returns this same handle once the routine has finished,
  // so callers can ask it whether the work is done.
  const RoutineHandle h = idle->Coroutine();
  Step(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(idle->Coroutine(), h);
  idle->Stop();  // a finished routine: no effect
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST_F(CoroutineItemTest, StopThenStartResumesTheBody) {
  auto item = CoroutineItem::Create(host, MakeSteps(Count(&seen, 4)), true);
  Step();
  item->Stop();
  // Nothing is added during these frames. The body keeps its position, so the Start below pushes 2
  // at once rather than beginning again at 0.
  Step(2);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  item->Start();
  Step(3);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

// Copy and original share one body, so they also share its progress; only the handle of the
// running routine stays behind.
TEST_F(CoroutineItemTest, CopyTakesHostAndBodyButNotTheHandle) {
  auto item = CoroutineItem::Create(host, MakeSteps(Count(&seen, 3)), true);
  CoroutineItem copy(*item);
  EXPECT_FALSE(copy.Coroutine());
  EXPECT_EQ(copy.Body(), item->Body());
  EXPECT_EQ(copy.Host(), &host);
}

TEST_F(CoroutineItemTest, StartingAfterTheHostIsGoneDoesNothing) {
  Host& doomed = Create("doomed").AddComponent<Host>();
  auto item = CoroutineItem::Create(doomed, MakeSteps(Count(&seen, 3)), false);
  Destroy(doomed);
  // Gives the engine a frame to remove the host before the item tries to use it.
  Step();
  item->Start();
  item->Stop();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "host was destroyed"));
}

TEST_F(CoroutineItemTest, ChainLinksKeepRunningWhenTheCallerDropsThem) {
  auto head = CoroutineChainItem::Create(host, MakeSteps(Count(&seen, 2)), true);
  std::vector<int> second;
  // The second link is created unstarted, since it is the end of the head that has to start it.
  head->Then(CoroutineChainItem::Create(host, MakeSteps(Count(&second, 2)), false));
  std::weak_ptr<CoroutineChainItem> watch = head;
  // Drops the last reference the test holds, so from here only the running chain can keep the head
  // alive.
  head.reset();
  EXPECT_FALSE(watch.expired()) << "the running chain keeps its links";
  Step(6);
  EXPECT_EQ(second, (std::vector<int>{0, 1}));
  EXPECT_TRUE(watch.expired()) << "and lets them go when it ends";
}


TEST_F(CoroutineItemTest, StartingARunningItemAgainDoesNotStepItsBodyTwiceAFrame) {
  auto item = CoroutineItem::Create(host, MakeSteps(Count(&seen, 6)), true);
  // The restart must replace the earlier registration with the host. If both stayed, each frame
  // would push two numbers and the two steps below would reach 5 instead of 3.
  item->Start();  // goes on with the next step inside the call
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  Step(2);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
