// Engine core benchmarks: a frame of many components, routines, events, transforms moved and read,
// and heap allocations in a steady-state frame (counted with a replaced global operator new).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/core/core.h"
#include "platform/log/log.h"


namespace {

class Busy : public Component {
 public:
  float acc = 0;
  void OnFrame() override { acc += Time::Delta(); }
  void OnPhysicsStep() override { acc -= Time::Delta() * 0.5f; }
};

// 1,000 components with OnFrame and OnPhysicsStep; frames of 1/50 s so that every frame holds
// exactly one physics step.
void BM_FrameWith1000Components(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Scene& scene = engine.activeScene();
  for (int i = 0; i < 1000; ++i) scene.CreateObject("busy").AddComponent<Busy>();
  engine.Frame(0.02);
  for (auto _ : state) engine.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Components)->Repetitions(5)->ReportAggregatesOnly(true);

class Host : public Component {};

Routine OneFrame() { co_await NextFrame(); }

Routine Forever(long* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

// Start a routine that waits one frame and runs to its end, 1,000 per frame.
void BM_RoutineStartWaitEnd(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Host& host = engine.activeScene().CreateObject("host").AddComponent<Host>();
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) host.StartRoutine(OneFrame());
    engine.Frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineStartWaitEnd)->Repetitions(5)->ReportAggregatesOnly(true);

// Resuming waiting routines: 10,000 routines resumed per frame, nothing else in the frame.
void BM_RoutineResume(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Host& host = engine.activeScene().CreateObject("host").AddComponent<Host>();
  long counter = 0;
  for (int i = 0; i < 10000; ++i) host.StartRoutine(Forever(&counter));
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 10000);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineResume)->Repetitions(5)->ReportAggregatesOnly(true);

struct Listener {
  int heard = 0;
  void Hear(int v) { heard += v; }
};

void BM_EventRaise10Listeners(benchmark::State& state) {
  Event<int> e;
  Listener listeners[10];
  for (auto& l : listeners) e.Add(&l, &Listener::Hear);
  for (auto _ : state) e.Raise(1);
  benchmark::DoNotOptimize(listeners[9].heard);
}
BENCHMARK(BM_EventRaise10Listeners)->Repetitions(5)->ReportAggregatesOnly(true);

// A steady-state frame: components with per-frame hooks, routines waiting and resuming, an
// event raised from a component. Reports the heap allocations per frame (the target is 0).
class Raiser : public Component {
 public:
  Event<int>* event = nullptr;
  void OnFrame() override { event->Raise(1); }
};

void BM_SteadyStateAllocations(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Scene& scene = engine.activeScene();
  Event<int> event;
  Listener listeners[10];
  for (auto& l : listeners) event.Add(&l, &Listener::Hear);
  long counter = 0;
  for (int i = 0; i < 500; ++i) {
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<Busy>();
    o.AddComponentWith<Raiser>([&event](Raiser& r) { r.event = &event; });
    Host& h = o.AddComponent<Host>();
    h.StartRoutine(Forever(&counter));
  }
  Host& starter = scene.CreateObject("starter").AddComponent<Host>();
  // Warm up: pools and lists reach their steady size.
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 100; ++j) starter.StartRoutine(OneFrame());
    engine.Frame(0.02);
  }
  const long before = AllocationCount();
  for (auto _ : state) {
    for (int j = 0; j < 100; ++j) starter.StartRoutine(OneFrame());
    engine.Frame(0.02);
  }
  const long after = AllocationCount();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyStateAllocations)->Repetitions(3)->ReportAggregatesOnly(true);

// Transforms. The moved list is cleared every round, as the physics world does every step.

// Pickups under a course root: each moves itself (a bob) and its world placement is read back
// once (a collider derived again), 300 per round.
void BM_TransformMoveAndReadChildren(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Scene& scene = engine.activeScene();
  SceneObject& root = scene.CreateObject("course");
  root.transform().SetLocalRotation(Quat::Euler(0, 10, 0));
  std::vector<Transform*> items;
  for (int i = 0; i < 300; ++i) {
    Transform& t = scene.CreateObject("pickup", &root.transform()).transform();
    t.SetLocalPosition({static_cast<float>(i % 3), 0, static_cast<float>(i)});
    items.push_back(&t);
  }
  float y = 0;
  for (auto _ : state) {
    y = y > 1 ? 0 : y + 0.01f;
    for (Transform* t : items) {
      const Vec3 p = t->localPosition();
      t->SetLocalPosition({p.x, y, p.z});
      t->SetLocalEulerAngles({0, y * 90, 0});
      benchmark::DoNotOptimize(t->TransformPoint({0, 0.5f, 0}));
      benchmark::DoNotOptimize(t->rotation());
    }
    engine.ClearMovedTransforms();
  }
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_TransformMoveAndReadChildren)->Repetitions(3)->ReportAggregatesOnly(true);

// A runner: its root moves every frame and is read (a camera follows it); the 130 objects
// below it are left unread. Setting the root must not cost a walk of its tree every time.
void BM_TransformMoveRootOfUnreadTree(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Scene& scene = engine.activeScene();
  SceneObject& root = scene.CreateObject("runner");
  for (int i = 0; i < 10; ++i) {
    Transform& limb = scene.CreateObject("limb", &root.transform()).transform();
    for (int j = 0; j < 12; ++j) scene.CreateObject("part", &limb).transform().SetLocalPosition({0, 0.1f * j, 0});
  }
  float z = 0;
  for (auto _ : state) {
    z += 0.1f;
    root.transform().SetPosition({0, 0, z});
    benchmark::DoNotOptimize(root.transform().position());
    engine.ClearMovedTransforms();
  }
}
BENCHMARK(BM_TransformMoveRootOfUnreadTree)->Repetitions(3)->ReportAggregatesOnly(true);

// A deep chain (a figure's joints): the top turns, then the end's world point and rotation and
// a world position set under the end are asked for.
void BM_TransformDeepChain(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Scene& scene = engine.activeScene();
  Transform* top = &scene.CreateObject("top").transform();
  Transform* end = top;
  for (int i = 0; i < 7; ++i) {
    end = &scene.CreateObject("joint", end).transform();
    end->SetLocalPosition({0, 0.3f, 0.1f});
    end->SetLocalEulerAngles({10, 5, 0});
    end->SetLocalScale({1, 1.1f, 0.9f});
  }
  Transform& tip = scene.CreateObject("tip", end).transform();
  float yaw = 0;
  for (auto _ : state) {
    yaw += 1;
    top->SetLocalEulerAngles({0, yaw, 0});
    benchmark::DoNotOptimize(end->TransformPoint({0, 0.2f, 0}));
    benchmark::DoNotOptimize(end->rotation());
    if (state.range(0)) tip.SetPosition({0, 2, 1});
    engine.ClearMovedTransforms();
  }
}
BENCHMARK(BM_TransformDeepChain)->Arg(0)->Arg(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
