// Engine core benchmarks: a frame of many components, routines, events, and heap allocations
// in a steady-state frame (counted with a replaced global operator new).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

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

}  // namespace

BENCHMARK_MAIN();
