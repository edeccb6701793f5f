// Steps: a body driven by an engine routine keeps its place when the routine is stopped.
#include "util/steps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

// The step bodies write to a vector through a pointer and yield once per frame, so its content
// shows how far a body has run. A body is wrapped by MakeSteps and driven by RunSteps inside a
// routine on the host. The wrapper holds the position, so a second routine can take over from a
// stopped one.
class Host : public Component {};

Steps Count(std::vector<int>* out, int n) {
  for (int i = 0; i < n; ++i) {
    out->push_back(i);
    co_yield StepWait::Frame();
  }
}

Steps Throws(std::vector<int>* out) {
  out->push_back(1);
  co_yield StepWait::Frame();
  throw std::runtime_error("broken step");
}

class StepsTest : public EngineFixture {
 protected:
  Host& host = Create("host").AddComponent<Host>();
  std::vector<int> seen;
};

TEST_F(StepsTest, RunsOneStepPerFrameStartingInsideTheCall) {
  RoutineHandle h = host.StartRoutine(RunSteps(MakeSteps(Count(&seen, 3))));
  EXPECT_EQ(seen, (std::vector<int>{0}));
  Step(2);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  // The third value came with the second frame; one more resume is needed to run past the last
  // yield and end.
  Step();
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(StepsTest, StoppedBodyContinuesWhereItStoppedWhenDrivenAgain) {
  StepsPtr body = MakeSteps(Count(&seen, 5));
  RoutineHandle h = host.StartRoutine(RunSteps(body));
  Step();
  host.StopRoutine(h);
  Step(3);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  // The new routine resumes at once inside this call and adds 2, without starting again from 0.
  host.StartRoutine(RunSteps(body));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  Step(5);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(body->Done());
}

TEST_F(StepsTest, ThrowingBodyEndsWithAnErrorLine) {
  StepsPtr body = MakeSteps(Throws(&seen));
  host.StartRoutine(RunSteps(body));
  // The first step ran inside the start call, so the throw comes on a later frame; it ends the
  // body and does not reach the test.
  Step(2);
  EXPECT_TRUE(body->Done());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "broken step"));
}

}  // namespace
