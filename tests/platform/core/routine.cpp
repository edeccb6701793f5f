// Routines: when steps run, the clocks they wait on, and how they end with their host.
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A host that writes what its routines do, with the frame number.
class Host : public Component {
 public:
  // Shared so that a test can read it after the host has been removed.
  std::shared_ptr<Lines> journal = std::make_shared<Lines>();
  Lines& log() { return *journal; }
  // The number is 0 until the first Step, so "@0" marks work done inside the StartRoutine call.
  void Note(const std::string& what) { log().push_back(what + "@" + std::to_string(Time::FrameCount())); }

  // Waits count times and then notes the end, so a routine started in frame 0 ends in frame count.
  // With 0 it ends without waiting.
  Routine Steps(int count) {
    for (int i = 0; i < count; ++i) {
      Note("step" + std::to_string(i));
      co_await NextFrame();
    }
    Note("end");
  }
  Routine WaitGame(double seconds) {
    Note("start");
    co_await WaitSeconds(seconds);
    Note("resumed");
  }
  Routine WaitReal(double seconds) {
    Note("start");
    co_await WaitUnscaledSeconds(seconds);
    Note("resumed");
  }
  Routine WaitFlag(const bool* flag) {
    Note("start");
    // The lambda copies the pointer, not the value, so the test can change the flag while the
    // routine waits. The flag has to outlive the wait.
    co_await WaitUntil([flag] { return *flag; });
    Note("resumed");
  }
  Routine WaitOther(RoutineHandle other) {
    Note("waiting");
    co_await other;
    Note("after");
  }
  Routine Throws() {
    Note("start");
    co_await NextFrame();
    // Thrown after a wait, so the exception arises while the engine resumes the routine and not
    // inside StartRoutine.
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public EngineFixture {
 protected:
  // Initialized after the base fixture, so the engine already exists. The reference must not be
  // used once a test has destroyed the host and stepped past the end of that frame.
  Host& host = Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  // Step 0 runs in the call, step 1 in frame 1, and the end is reached in frame 2, after which the
  // handle reports that it is no longer running.
  RoutineHandle h = host.StartRoutine(host.Steps(2));
  EXPECT_EQ(host.log(), (Lines{"step0@0"}));
  EXPECT_TRUE(h.IsRunning());
  Step();
  EXPECT_EQ(host.log(), (Lines{"step0@0", "step1@1"}));
  Step();
  EXPECT_EQ(host.log(), (Lines{"step0@0", "step1@1", "end@2"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideTheCall) {
  RoutineHandle h = host.StartRoutine(host.Steps(0));
  EXPECT_EQ(host.log(), (Lines{"end@0"}));
  EXPECT_FALSE(h.IsRunning());
}

struct TimedCase {
  const char* name;
  double seconds;
  float timeScale;
  bool unscaled;
  int resumeFrame;  // frame in which the wait ends, started before frame 1
};

void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

// The wait ends in the first frame in which its clock has advanced far enough. One second at half
// scale needs 1 / (0.5 / 60) = 120 frames, while half a real second takes 30 frames even at scale
// 0. Zero and negative times still wait for the next frame.
const TimedCase kTimedCases[] = {
    {"ZeroSecondsResumesNextFrame", 0.0, 1.0f, false, 1},
    {"NegativeSecondsResumesNextFrame", -1.0, 1.0f, false, 1},
    {"OneFrameOfTime", 1.0 / 60.0, 1.0f, false, 1},
    {"OneSecondIsSixtyFrames", 1.0, 1.0f, false, 60},
    {"HalfTimeScaleDoublesGameWait", 1.0, 0.5f, false, 120},
    {"UnscaledIgnoresTimeScale", 1.0, 0.5f, true, 60},
    {"PausedGameTimeStillRunsRealWait", 0.5, 0.0f, true, 30},
};

TEST_P(TimedWaitTest, ResumesInTheRightFrame) {
  const TimedCase& c = GetParam();
  Time::SetScale(c.timeScale);
  host.StartRoutine(c.unscaled ? host.WaitReal(c.seconds) : host.WaitGame(c.seconds));
  EXPECT_EQ(host.log(), (Lines{"start@0"})) << "never resumes inside the call";
  // Stops one frame short of the expected one to catch an early resume. When the expected frame is
  // 1, this steps zero frames.
  Step(c.resumeFrame - 1);
  EXPECT_EQ(host.log().size(), 1u) << "resumed too early";
  Step();
  EXPECT_EQ(host.log(), (Lines{"start@0", "resumed@" + std::to_string(c.resumeFrame)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedWaitTest, ::testing::ValuesIn(kTimedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, PausedGameTimeHoldsGameWait) {
  Time::SetScale(0.0f);
  host.StartRoutine(host.WaitGame(0.1));
  Step(100);
  EXPECT_EQ(host.log().size(), 1u);
  Time::SetScale(1.0f);
  // The hundred frames at scale 0 added nothing to the wait, so the full 0.1 s remains and takes
  // six frames, ending in frame 106.
  Step(6);
  EXPECT_EQ(host.log().back(), "resumed@106");
}

TEST_F(RoutineTest, ConditionIsCheckedFromTheNextFrame) {
  bool flag = true;
  // The flag is already true, but the routine still does not go on inside the call.
  host.StartRoutine(host.WaitFlag(&flag));
  EXPECT_EQ(host.log().size(), 1u);
  Step();
  EXPECT_EQ(host.log().back(), "resumed@1");

  host.log().clear();
  flag = false;
  host.StartRoutine(host.WaitFlag(&flag));
  // These are frames 2 to 4, so the flag set afterwards is seen in frame 5.
  Step(3);
  EXPECT_EQ(host.log().size(), 1u);
  flag = true;
  Step();
  EXPECT_EQ(host.log().back(), "resumed@5");
}

TEST_F(RoutineTest, StartedDuringFrameWaitsForTheNextFrame) {
  class Starter : public Component {
   public:
    Host* host = nullptr;
    void OnFrame() override {
      // The first step runs at once in frame 2. The routine must not be resumed again in that same
      // frame, so its end falls in frame 3.
      if (Time::FrameCount() == 2) host->StartRoutine(host->Steps(1));
    }
  };
  Create("starter").AddComponentWith<Starter>([this](Starter& s) { s.host = &host; });
  Step(3);
  EXPECT_EQ(host.log(), (Lines{"step0@2", "end@3"}));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesRightAfterIt) {
  RoutineHandle inner = host.StartRoutine(host.Steps(2));
  host.StartRoutine(host.WaitOther(inner));
  Step(2);
  // The inner routine ends in frame 2 and the waiter goes on in that frame, not one later, so a
  // chain of routines loses no frames.
  EXPECT_EQ(host.log(), (Lines{"step0@0", "waiting@0", "step1@1", "end@2", "after@2"}));
}

TEST_F(RoutineTest, WaiterEarlierInOrderStillResumesInTheSameFrame) {
  // The waiter starts the routine it waits on, so it comes first in the resume order.
  class Parent : public Component {
   public:
    Host* child = nullptr;
    Lines log;
    Routine Run() {
      RoutineHandle inner = child->StartRoutine(child->Steps(1));
      co_await inner;
      log.push_back("after@" + std::to_string(Time::FrameCount()));
    }
  };
  Parent& parent = Create("parent").AddComponentWith<Parent>([this](Parent& p) { p.child = &host; });
  // Run is started first and starts the inner routine from its own first step. A single pass in
  // starting order would already be past the parent when the child ends, and would give "after@2".
  parent.StartRoutine(parent.Run());
  Step();
  EXPECT_EQ(host.log(), (Lines{"step0@0", "end@1"}));
  EXPECT_EQ(parent.log, (Lines{"after@1"}));
}

TEST_F(RoutineTest, WaitingOnAnEndedRoutineResumesNextFrame) {
  RoutineHandle done = host.StartRoutine(host.Steps(0));
  // The handle is stale by now. Waiting on it must neither hang nor go on inside the call, so it
  // counts as a wait of one frame.
  host.StartRoutine(host.WaitOther(done));
  EXPECT_EQ(host.log(), (Lines{"end@0", "waiting@0"}));
  Step();
  EXPECT_EQ(host.log().back(), "after@1");
}

TEST_F(RoutineTest, WaitingOnAStoppedRoutineResumes) {
  RoutineHandle inner = host.StartRoutine(host.Steps(10));
  Host& other = Create("other").AddComponent<Host>();
  other.StartRoutine(other.WaitOther(inner));
  Step();
  // Stopping also releases those who wait: the routine on the other host goes on in the next
  // frame, although the inner one never reached its end.
  host.StopRoutine(inner);
  Step();
  EXPECT_EQ(other.log(), (Lines{"waiting@0", "after@2"}));
}

// One way of ending a routine from outside. Cases that act on the whole host ignore the handle.
struct StopCase {
  const char* name;
  void (*stop)(Host& host, RoutineHandle h);
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

const StopCase kStopCases[] = {
    {"ByHandle", [](Host& host, RoutineHandle h) { host.StopRoutine(h); }},
    {"AllOfTheHost", [](Host& host, RoutineHandle) { host.StopAllRoutines(); }},
    {"DisablingTheHost", [](Host& host, RoutineHandle) { host.SetEnabled(false); }},
    {"DeactivatingTheHostObject", [](Host& host, RoutineHandle) { host.object().SetActive(false); }},
    {"DeactivatingAnAncestor",
     [](Host& host, RoutineHandle) { host.transform().parent()->object().SetActive(false); }},
    {"DestroyingTheHostObject", [](Host& host, RoutineHandle) { Destroy(host.object()); }},
};

TEST_P(StopTest, EndsWithoutRunningRemainingSteps) {
  SceneObject& parent = Create("parent");
  // Gives the host the ancestor that the "DeactivatingAnAncestor" case reaches through parent().
  host.transform().SetParent(&parent.transform());
  RoutineHandle h = host.StartRoutine(host.Steps(5));
  Step(2);
  // Holds its own share of the lines, because the case that destroys the host removes it during
  // the steps that follow.
  std::shared_ptr<Lines> journal = host.journal;
  GetParam().stop(host, h);
  Step(5);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(*journal, (Lines{"step0@0", "step1@1", "step2@2"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DestroyedHostRunsNoFurtherStepEvenBeforeItsRemoval) {
  // The host is still reachable until the end of the frame, but its routines end at once.
  class Watcher : public Component {
   public:
    // Points to a counter in the test, which can still be read after the component is gone.
    int* counter = nullptr;
    Routine Count() {
      for (;;) {
        ++*counter;
        co_await NextFrame();
      }
    }
  };
  int count = 0;
  Watcher& w = Create("w").AddComponentWith<Watcher>([&count](Watcher& x) { x.counter = &count; });
  w.StartRoutine(w.Count());
  Step(2);
  // The count is 3 here: one step in the start call and one in each of the two frames.
  const int atDestroy = count;
  Destroy(w.object());
  Step(3);
  EXPECT_EQ(count, atDestroy);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  class SelfStopper : public Component {
   public:
    Lines log;
    Routine Run() {
      log.push_back("a");
      co_await NextFrame();
      // A running step cannot be cut off in the middle. The stop takes effect at the next
      // co_await, so "b" is still written and "c" is not.
      StopAllRoutines();
      log.push_back("b");  // same step: still runs
      co_await NextFrame();
      log.push_back("c");
    }
  };
  SelfStopper& s = Create().AddComponent<SelfStopper>();
  RoutineHandle h = s.StartRoutine(s.Run());
  Step(3);
  EXPECT_EQ(s.log, (Lines{"a", "b"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, InactiveHostStartsNothing) {
  // The component sits on an object that has never been active. The routine is refused before its
  // first step, so the log stays empty and the handle converts to false.
  Host& sleeper = Create("sleeper", false).AddComponent<Host>();
  EXPECT_FALSE(sleeper.StartRoutine(sleeper.Steps(1)));  // on an inactive object
  EXPECT_TRUE(sleeper.log().empty());
  host.SetEnabled(false);
  RoutineHandle h = host.StartRoutine(host.Steps(1));  // disabled on an active object
  EXPECT_FALSE(h);
  EXPECT_TRUE(host.log().empty());
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "routine not started"));
}

TEST_F(RoutineTest, ThrowingRoutineEndsWithAnErrorLine) {
  RoutineHandle h = host.StartRoutine(host.Throws());
  // The exception must not leave Step. It ends only the routine, and its text goes to the error
  // log.
  Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, StaleHandleDoesNotStopANewerRoutine) {
  RoutineHandle old = host.StartRoutine(host.Steps(0));
  Step();  // frees the slot
  RoutineHandle fresh = host.StartRoutine(host.Steps(3));
  // The newer routine may have taken over the freed slot, so a handle has to identify the routine
  // itself and not just its place.
  host.StopRoutine(old);
  EXPECT_TRUE(fresh.IsRunning());
}

TEST_F(RoutineTest, ManyRoutinesEachResumeOncePerFrame) {
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 300; ++i) handles.push_back(host.StartRoutine(host.Steps(3)));
  Step(3);
  // Each routine writes three steps and one end, 1200 lines in all, and needs all three frames for
  // it.
  EXPECT_EQ(host.log().size(), 300u * 4u);
  for (auto h : handles) EXPECT_FALSE(h.IsRunning());
}

}  // namespace
