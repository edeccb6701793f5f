// Particle benchmarks: frames of an engine whose bursts keep coming and going, and the heap
// allocations of such a steady-state frame (the target is 0: particles live in a fixed pool),
// counted by a replaced global operator new. A second case spawns each burst as a fresh object
// from a template, as the effect controller does, to show what the object's own life costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_counter.h"
#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_world.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Setup(ParticleSystem& p, int burst) {
  p.burstCount = burst;
  p.lifetime = 0.8f;
  p.lifetimeVariation = 0.3f;
  p.startSpeed = 5;
  p.speedVariation = 0.4f;
  p.spread = 60;
  p.startColor = Color{0.3f, 0.9f, 0.35f, 1};
}

// `systems` emitters, each bursting again every `period` frames, with staggered starts.
void BM_SteadyBursts(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  const int systems = static_cast<int>(state.range(0)), burst = 30, period = 30;
  std::vector<ParticleSystem*> all;
  for (int i = 0; i < systems; ++i) {
    SceneObject& o = engine.activeScene().CreateObject("fx");
    o.transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    all.push_back(&o.AddComponentWith<ParticleSystem>([burst](ParticleSystem& p) { Setup(p, burst); }));
  }
  int frame = 0;
  const auto tick = [&] {
    for (int i = 0; i < systems; ++i) {
      if ((frame + i) % period == 0) all[static_cast<size_t>(i)]->Play();
    }
    engine.Frame(kFrame);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) tick();
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    tick();
    allocations += AllocationCount() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["particles"] = static_cast<double>(engine.System<ParticleWorld>().particles().size());
}
BENCHMARK(BM_SteadyBursts)->Arg(10)->Arg(60)->Unit(benchmark::kMicrosecond);

// A burst spawned every few frames as a fresh object that removes itself after its life, as a
// pickup's effect is. The object and its components are heap objects of the engine; the
// particles still come from the pool.
void BM_SpawnedBurstObjects(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  std::vector<Ref<SceneObject>> live;
  int frame = 0;
  const auto tick = [&] {
    if (frame % 6 == 0) {
      SceneObject& o = engine.activeScene().CreateObject("burst");
      o.AddComponentWith<ParticleSystem>([](ParticleSystem& p) { Setup(p, 30); });
      live.emplace_back(o);
    }
    if (live.size() > 10) {
      if (live.front()) Destroy(*live.front());
      live.erase(live.begin());
    }
    engine.Frame(kFrame);
    ++frame;
  };
  live.reserve(64);
  for (int i = 0; i < 120; ++i) tick();
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    tick();
    allocations += AllocationCount() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["particles"] = static_cast<double>(engine.System<ParticleWorld>().particles().size());
}
BENCHMARK(BM_SpawnedBurstObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
