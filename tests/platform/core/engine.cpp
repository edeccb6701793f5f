// The lifecycle order of hooks and the frame phases, as tables of cases.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"
#include "tests/support/journal.h"

namespace {

using Lines = std::vector<std::string>;

// Steps the engine frame by frame and checks which hooks run, in what order and with what time
// values. In a lifecycle case, setup builds objects whose Recorder components write their hooks
// into one shared Journal, and the test compares that journal with the expected lines as a whole,
// so an extra, missing or swapped line fails. The EngineTest cases further down check single rules
// instead: removal at the end of a frame, scene loads, physics steps, time and held games. The
// journal outlives a test, so both fixtures clear it in TearDown.
struct LifecycleCase {
  const char* name;
  int frames;
  // Builds the situation; may write markers into the journal.
  std::function<void(EngineFixture& f, Scene& scene)> setup;
  Lines expected;
};

// googletest finds this by its name and prints the case name in a failure message instead of the
// raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {
 public:
  void TearDown() override { Journal::Current().lines.clear(); }
};

// The id is set in the callback because "created" may be recorded before AddComponentWith returns.
// Set afterwards, it would miss that line, which would then carry the default id "r".
Recorder& Add(SceneObject& o, const std::string& id) {
  return o.AddComponentWith<Recorder>([&](Recorder& r) { r.id = id; });
}

// Markers go into the same journal as the hooks, so their position shows whether a hook ran before
// or after a call made by the test.
void Mark(const std::string& text) { Journal::Current().Add("-- " + text); }

// Physics step 0.02 s and frames of 1/60 s: no step in frame 1, one step in frames 2-6.
const LifecycleCase kCases[] = {
    {"CreatedActive", 2,
     [](EngineFixture&, Scene& s) {
       // On an active object the created and enabled hooks run inside the call that adds the
       // component, so both lines stand before the marker. The first-frame hook waits for frame 1.
       Add(s.CreateObject("a"), "a");
       Mark("created");
     },
     {"a.created", "a.enabled", "-- created", "-- frame 1", "a.first", "a.frame@1", "a.late@1", "-- frame 2",
      "a.physics@2", "a.frame@2", "a.late@2"}},

    {"CreatedInactiveWakesOnActivation", 2,
     [](EngineFixture&, Scene& s) {
       // The third argument makes the object inactive. Even the created hook is put off until
       // SetActive(true), which then runs created and enabled before it returns.
       SceneObject& o = s.CreateObject("a", nullptr, false);
       Add(o, "a");
       Mark("created");
       o.SetActive(true);
       Mark("activated");
     },
     {"-- created", "a.created", "a.enabled", "-- activated", "-- frame 1", "a.first", "a.frame@1", "a.late@1",
      "-- frame 2", "a.physics@2", "a.frame@2", "a.late@2"}},

    {"InactiveStaysAsleepAcrossFrames", 2,
     [](EngineFixture&, Scene& s) { Add(s.CreateObject("a", nullptr, false), "a"); },
     {"-- frame 1", "-- frame 2"}},

    {"ActivatedLaterDuringFrame", 3,
     [](EngineFixture&, Scene& s) {
       SceneObject& sleeper = s.CreateObject("b", nullptr, false);
       Add(sleeper, "b");
       Recorder& a = Add(s.CreateObject("a"), "a");
       // With recordSteps off, the physics, frame and late lines are left out of the journal, but
       // the created, enabled and first lines still appear and the actions still run.
       a.recordSteps = false;
       // The sleeper gets created and enabled at once, in the middle of frame 1, but no late hook
       // in that frame. Its first hook comes at the start of frame 2, ahead of the physics step.
       a.actions["frame@1"] = [&sleeper](Recorder&) { sleeper.SetActive(true); };
     },
     {"a.created", "a.enabled", "-- frame 1", "a.first", "b.created", "b.enabled", "-- frame 2", "b.first",
      "b.physics@2", "b.frame@2", "b.late@2", "-- frame 3", "b.physics@3", "b.frame@3", "b.late@3"}},

    {"CreatedDuringFrame", 3,
     [](EngineFixture&, Scene& s) {
       Recorder& a = Add(s.CreateObject("a"), "a");
       a.recordSteps = false;
       // An object made during the frame phase of frame 2 is created and enabled on the spot, yet
       // takes no further part in that frame. Its first, physics, frame and late hooks begin in
       // frame 3.
       a.actions["frame@2"] = [&s](Recorder&) { Add(s.CreateObject("b"), "b"); };
     },
     {"a.created", "a.enabled", "-- frame 1", "a.first", "-- frame 2", "b.created", "b.enabled", "-- frame 3",
      "b.first", "b.physics@3", "b.frame@3", "b.late@3"}},

    {"CreatedDuringPhysicsStep", 3,
     [](EngineFixture&, Scene& s) {
       Recorder& a = Add(s.CreateObject("a"), "a");
       a.recordSteps = false;
       // The physics step comes before the frame phase, so b already exists when the frame hooks
       // of frame 2 run. It still gets none of them, because its first hook has not run and that
       // waits for frame 3.
       a.actions["physics@2"] = [&s](Recorder&) { Add(s.CreateObject("b"), "b"); };
     },
     {"a.created", "a.enabled", "-- frame 1", "a.first", "-- frame 2", "b.created", "b.enabled", "-- frame 3",
      "b.first", "b.physics@3", "b.frame@3", "b.late@3"}},

    {"DestroyedDuringFrameRunsToTheEndOfIt", 3,
     [](EngineFixture&, Scene& s) {
       Recorder& killer = Add(s.CreateObject("k"), "k");
       killer.recordSteps = false;
       SceneObject& victim = s.CreateObject("v");
       Add(victim, "v");
       // Destroy only marks the object. The victim comes after the killer in the frame phase and
       // still gets frame@2 and late@2; its disabled and destroyed hooks follow at the end of that
       // frame.
       killer.actions["frame@2"] = [&victim](Recorder&) {
         Mark("destroy");
         Destroy(victim);
       };
     },
     {"k.created", "k.enabled", "v.created", "v.enabled", "-- frame 1", "k.first", "v.first", "v.frame@1",
      "v.late@1", "-- frame 2", "v.physics@2", "-- destroy", "v.frame@2", "v.late@2", "v.disabled",
      "v.destroyed", "-- frame 3"}},

    {"ComponentDisabledAndEnabledAgain", 4,
     [](EngineFixture&, Scene& s) {
       Recorder& a = Add(s.CreateObject("a"), "a");
       // Disabling from inside the component's own late hook writes "a.disabled" immediately,
       // within frame 2.
       a.actions["late@2"] = [](Recorder& r) { r.SetEnabled(false); };
       Recorder& b = Add(s.CreateObject("b"), "b");
       b.recordSteps = false;
       // When b enables a in the frame phase of frame 3, a has missed the physics step and its
       // turn in the frame phase, so late@3 is its only step there. Unlike a new component it
       // joins the same frame, since its first hook ran in frame 1 and is not repeated.
       b.actions["frame@3"] = [&a](Recorder&) { a.SetEnabled(true); };
     },
     {"a.created", "a.enabled", "b.created", "b.enabled", "-- frame 1", "a.first", "b.first", "a.frame@1",
      "a.late@1", "-- frame 2", "a.physics@2", "a.frame@2", "a.late@2", "a.disabled", "-- frame 3", "a.enabled",
      "a.late@3", "-- frame 4", "a.physics@4", "a.frame@4", "a.late@4"}},

    {"DisabledBeforeFirstFrameStartsWhenEnabled", 3,
     [](EngineFixture&, Scene& s) {
       Recorder& a = s.CreateObject("a").AddComponentWith<Recorder>([](Recorder& r) {
         r.id = "a";
         // Disabled before it wakes, the component still gets its created hook but no enabled
         // hook. The first hook needs an enabled component, so it is held back through frames 1
         // and 2 and runs in frame 3, the frame after the enabling.
         r.SetEnabled(false);
       });
       a.recordSteps = false;
       Recorder& b = Add(s.CreateObject("b"), "b");
       b.recordSteps = false;
       b.actions["frame@2"] = [&a](Recorder&) { a.SetEnabled(true); };
     },
     {"a.created", "b.created", "b.enabled", "-- frame 1", "b.first", "-- frame 2", "a.enabled", "-- frame 3",
      "a.first"}},

    {"DeactivatingParentDisablesChildren", 2,
     [](EngineFixture&, Scene& s) {
       SceneObject& parent = s.CreateObject("p");
       Recorder& p = Add(parent, "p");
       p.recordSteps = false;
       Recorder& c = Add(s.CreateObject("c", &parent.transform()), "c");
       c.recordSteps = false;
       // This child is inactive in its own right, so switching the parent off and on never wakes
       // it, and no z line is expected, not even "z.created".
       SceneObject& sleeping = s.CreateObject("z", &parent.transform(), false);
       Add(sleeping, "z");
       // The change reaches the children inside the call, parent first, in both directions. The
       // created hooks are not repeated when the parent comes back.
       parent.SetActive(false);
       Mark("off");
       parent.SetActive(true);
     },
     {"p.created", "p.enabled", "c.created", "c.enabled", "p.disabled", "c.disabled", "-- off", "p.enabled",
      "c.enabled", "-- frame 1", "p.first", "c.first", "-- frame 2"}},

    {"DestroyedParentTakesChildren", 1,
     [](EngineFixture&, Scene& s) {
       SceneObject& parent = s.CreateObject("p");
       Add(parent, "p").recordSteps = false;
       Add(s.CreateObject("c", &parent.transform()), "c").recordSteps = false;
       // Destroyed before any frame has run, both objects still get their first hook in frame 1.
       // At the end of the frame the whole subtree is disabled before the first destroyed hook
       // runs, so the order is p, c and again p, c.
       Destroy(parent);
     },
     {"p.created", "p.enabled", "c.created", "c.enabled", "-- frame 1", "p.first", "c.first", "p.disabled",
      "c.disabled", "p.destroyed", "c.destroyed"}},

    {"InstantiatedTemplateWakesAfterItsBuilder", 1,
     [](EngineFixture&, Scene& s) {
       // While the builder runs, hooks are held back: "built root" stands before "root.created",
       // although root already has its component. Afterwards the tree wakes parent first, and the
       // inactive "off" object stays silent.
       SceneTemplate tmpl{"level", {}, {}, [](SceneObject& root) {
                            Add(root, "root").recordSteps = false;
                            Mark("built root");
                            SceneObject& child = root.scene().CreateObject("child", &root.transform());
                            Add(child, "child").recordSteps = false;
                            SceneObject& off = root.scene().CreateObject("off", &root.transform(), false);
                            Add(off, "off");
                          }};
       s.Instantiate(tmpl);
       Mark("instantiated");
     },
     {"-- built root", "root.created", "root.enabled", "child.created", "child.enabled", "-- instantiated",
      "-- frame 1", "root.first", "child.first"}},
};

TEST_P(LifecycleTest, HooksRunInOrder) {
  const LifecycleCase& c = GetParam();
  // Cleared here as well as in TearDown, so that lines from before setup cannot enter the
  // comparison.
  Journal::Current().lines.clear();
  c.setup(*this, scene());
  for (int i = 1; i <= c.frames; ++i) {
    // Counting starts at 1 to match the engine's frame numbers, so the marker "frame 2" stands
    // directly before lines such as "a.frame@2".
    Mark("frame " + std::to_string(i));
    Step();
  }
  EXPECT_EQ(Journal::Current().lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EngineTest : public EngineFixture {
 protected:
  void TearDown() override { Journal::Current().lines.clear(); }
};

TEST_F(EngineTest, DestroyedObjectIsReachableUntilTheEndOfTheFrame) {
  SceneObject& victim = Create("victim");
  Recorder& rec = victim.AddComponent<Recorder>();
  Ref<SceneObject> objectRef(victim);
  Ref<Recorder> componentRef(rec);
  bool reachableAfterDestroy = false;
  Recorder& killer = Create("killer").AddComponent<Recorder>();
  killer.actions["frame@1"] = [&](Recorder&) {
    Destroy(victim);
    // This has to be evaluated inside the hook, because the references turn empty before Step
    // returns.
    reachableAfterDestroy = objectRef && componentRef && victim.destroyPending();
  };
  Step();
  EXPECT_TRUE(reachableAfterDestroy);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(scene().Find("victim"), nullptr);
}

TEST_F(EngineTest, DestroyedComponentLeavesItsObject) {
  SceneObject& o = Create("o");
  Recorder& a = o.AddComponentWith<Recorder>([](Recorder& r) { r.id = "a"; r.recordSteps = false; });
  o.AddComponentWith<Recorder>([](Recorder& r) { r.id = "b"; r.recordSteps = false; });
  Ref<Recorder> ref(a);
  Destroy(a);
  Step();
  EXPECT_FALSE(ref);
  ASSERT_EQ(o.components().size(), 1u);
  EXPECT_EQ(o.GetComponent<Recorder>()->id, "b");
}

TEST_F(EngineTest, DestroyInsideOnDestroyedIsProcessedInTheSameFrame) {
  SceneObject& first = Create("first");
  SceneObject& second = Create("second");
  Ref<SceneObject> secondRef(second);
  // The second Destroy arrives while the first object is already being removed. The engine has to
  // go on until no marked object is left, otherwise second would survive the single Step below.
  first.AddComponent<Recorder>().actions["destroyed"] = [&second](Recorder&) { Destroy(second); };
  Destroy(first);
  Step();
  EXPECT_FALSE(secondRef);
}

TEST_F(EngineTest, ReparentingUnderInactiveParentDisables) {
  SceneObject& off = Create("off", false);
  SceneObject& child = Create("child");
  Recorder& rec = child.AddComponentWith<Recorder>([](Recorder& r) { r.recordSteps = false; });
  // Being active depends on the ancestors, so the move alone disables the component, and moving
  // back to the root enables it again. The created hook is not repeated.
  child.transform().SetParent(&off.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(rec.isActiveAndEnabled());
  child.transform().SetParent(nullptr);
  EXPECT_TRUE(rec.isActiveAndEnabled());
  EXPECT_EQ(Journal::Current().lines, (Lines{"r.created", "r.enabled", "r.disabled", "r.enabled"}));
}

TEST_F(EngineTest, FindWithTagSkipsInactiveObjects) {
  SceneObject& hidden = Create("hidden", false);
  hidden.SetTag("Player");
  EXPECT_EQ(engine->FindWithTag("Player"), nullptr);
  SceneObject& shown = Create("shown");
  shown.SetTag("Player");
  EXPECT_EQ(engine->FindWithTag("Player"), &shown);
  // Activation makes the object visible to tag searches without setting the tag again, so both
  // objects are now found.
  hidden.SetActive(true);
  EXPECT_EQ(engine->FindAllWithTag("Player").size(), 2u);
}

TEST_F(EngineTest, LoadSceneReplacesObjectsButKeepsPersistentOnes) {
  int built = 0;
  const int index = engine->RegisterScene("level", [&built](Scene& s) {
    ++built;
    s.CreateObject("fresh");
  });
  SceneObject& keeper = Create("keeper");
  engine->KeepAcrossLoads(keeper);
  Ref<SceneObject> old(Create("old"));
  Step();
  // The builder runs inside LoadScene, so for the rest of the frame new and old objects exist side
  // by side. The old ones go with the next Step.
  Scene* loaded = engine->LoadScene(index);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(old);  // removed at the end of the frame
  Step();
  EXPECT_FALSE(old);
  EXPECT_NE(loaded->Find("fresh"), nullptr);
  EXPECT_NE(engine->persistentScene().Find("keeper"), nullptr);
  // A position that was not registered gives null and an error line.
  EXPECT_EQ(engine->LoadScene(7), nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "build index 7"));
}

// Physics steps of 0.02 s with frames of 1/60 s: five steps in every six frames.
class StepCounter : public Component {
 public:
  std::vector<int> stepsPerFrame;
  std::vector<float> deltas;
  int current = 0;
  // Inside a physics step Time::Delta() is the fixed 0.02 s, not the length of the frame.
  void OnPhysicsStep() override {
    ++current;
    deltas.push_back(Time::Delta());
  }
  // Physics steps run before the frame hook, so the count taken here covers exactly the steps of
  // this frame.
  void OnFrame() override {
    stepsPerFrame.push_back(current);
    current = 0;
  }
};

TEST_F(EngineTest, PhysicsStepsPerFrameOverOneSecond) {
  StepCounter& counter = Create().AddComponent<StepCounter>();
  Step(60);
  ASSERT_EQ(counter.stepsPerFrame.size(), 60u);
  int total = 0;
  for (size_t i = 0; i < 60; ++i) {
    // The index is zero-based, so i = 0, 6, 12 are frames 1, 7 and 13. After frame 1 only 0.0167 s
    // have built up, which is less than one step; after frame 6 it is 0.1 s, which is five steps.
    // Ten such groups give the total of 50.
    const int expected = (i % 6 == 0) ? 0 : 1;
    EXPECT_EQ(counter.stepsPerFrame[i], expected) << "frame " << i + 1;
    total += counter.stepsPerFrame[i];
  }
  EXPECT_EQ(total, 50);
  for (float d : counter.deltas) EXPECT_FLOAT_EQ(d, 0.02f);
}

TEST_F(EngineTest, LongFrameIsCappedInPhysicsSteps) {
  StepCounter& counter = Create().AddComponent<StepCounter>();
  // With the limit at 10, the frame of 1 s below stays under it, so the cap on steps is what this
  // test measures.
  engine->maxDelta = 10;
  engine->Frame(1.0);  // 50 steps due, the cap allows 8
  EXPECT_EQ(counter.stepsPerFrame.back(), engine->maxPhysicsStepsPerFrame);
  engine->Frame(1.0 / 60.0);
  // The 42 steps over the cap are dropped. If they were carried over, this short frame would again
  // run up to the cap.
  EXPECT_LE(counter.stepsPerFrame.back(), 1);
}

TEST_F(EngineTest, TimeValuesFollowTheClock) {
  Time::SetScale(0.5f);
  Step(60);
  EXPECT_NEAR(Time::SinceStart(), 0.5, 1e-9);
  EXPECT_NEAR(Time::UnscaledSinceStart(), 1.0, 1e-9);
  // Each frame lasts 1/60 s of real time, and at half scale it adds 1/120 s of game time.
  EXPECT_FLOAT_EQ(Time::Delta(), static_cast<float>(0.5 / 60.0));
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), static_cast<float>(1.0 / 60.0));
  EXPECT_EQ(Time::FrameCount(), 60u);
}

// A held game: no hook, routine or physics step runs and game time stands still; the systems
// that run while held get their input, held-frame and draw phases; a resumed game goes on.
class HoldProbe : public Component {
 public:
  int frames = 0, steps = 0, routineSteps = 0;
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++steps; }
  Routine Count() {
    for (;;) {
      ++routineSteps;
      co_await NextFrame();
    }
  }
};

struct PhaseCounter : EngineSystem {
  int input = 0, held = 0, draw = 0, end = 0;
  bool whileHeld = true;
  void InputPhase() override { ++input; }
  void HeldFrame() override { ++held; }
  void DrawPhase() override { ++draw; }
  void EndOfFrame() override { ++end; }
  bool RunsWhileHeld() const override { return whileHeld; }
};
// A type of its own gives the engine a second system next to PhaseCounter, with separate counters
// and the opposite answer to RunsWhileHeld.
struct QuietSystem : PhaseCounter {
  QuietSystem() { whileHeld = false; }
};

TEST_F(EngineTest, AHeldGameStandsStillWhileTheSystemsThatRunWhileHeldGoOn) {
  HoldProbe& probe = Create().AddComponent<HoldProbe>();
  auto& running = engine->System<PhaseCounter>();
  auto& quiet = engine->System<QuietSystem>();
  Step(6);
  probe.StartRoutine(probe.Count());
  // Taken after StartRoutine, which runs the first step of the routine inside the call, so
  // routineSteps is already 1 here.
  const int frames = probe.frames, steps = probe.steps, routineSteps = probe.routineSteps;
  const double gameTime = Time::SinceStart(), realTime = Time::UnscaledSinceStart();
  const int quietInput = quiet.input, quietEnd = quiet.end, runningEnd = running.end;

  engine->HoldGame();
  Step(30);
  EXPECT_TRUE(engine->gameHeld());
  EXPECT_EQ(probe.frames, frames);
  EXPECT_EQ(probe.steps, steps);
  EXPECT_EQ(probe.routineSteps, routineSteps);
  EXPECT_DOUBLE_EQ(Time::SinceStart(), gameTime);
  EXPECT_NEAR(Time::UnscaledSinceStart(), realTime + 0.5, 1e-9);
  EXPECT_EQ(running.held, 30);
  // Six frames before the hold and thirty during it: a system that runs while held misses no input
  // or draw phase.
  EXPECT_EQ(running.input, 36);
  EXPECT_EQ(running.draw, 36);
  EXPECT_EQ(running.end, runningEnd);  // finished operations wait for the game
  EXPECT_EQ(quiet.input, quietInput);
  EXPECT_EQ(quiet.end, quietEnd);

  engine->ResumeGame();
  Step(6);
  EXPECT_FALSE(engine->gameHeld());
  // The game resumes with neither a jump nor a catch-up: six frames give six hooks, six routine
  // steps and 0.1 s of game time, although 0.5 s of real time passed during the hold.
  EXPECT_EQ(probe.frames, frames + 6);
  EXPECT_EQ(probe.routineSteps, routineSteps + 6);
  EXPECT_GT(probe.steps, steps);
  EXPECT_NEAR(Time::SinceStart(), gameTime + 0.1, 1e-9);
}

TEST_F(EngineTest, HoldsNestAndAnExtraResumeDoesNothing) {
  engine->HoldGame();
  engine->HoldGame();
  engine->ResumeGame();
  EXPECT_TRUE(engine->gameHeld());
  engine->ResumeGame();
  // The surplus resume must not take the count below zero, or the HoldGame that follows would only
  // bring it back to zero and leave the game running.
  engine->ResumeGame();
  EXPECT_FALSE(engine->gameHeld());
  engine->HoldGame();
  EXPECT_TRUE(engine->gameHeld());
}

}  // namespace
