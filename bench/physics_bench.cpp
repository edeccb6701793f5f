// Physics benchmarks: trigger contact detection for one moving body along a course of still
// trigger colliders, and sideways ray casts against the walls of a course. Heap allocations of
// the steady state are counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "bench/allocation_counter.h"
#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "platform/physics/physics.h"

namespace {

constexpr float kCourseLength = 1000.0f;

class ContactCounter : public Component {
 public:
  long contacts = 0;
  void OnTriggerContact(Collider&) override { ++contacts; }
};

// Pickups and gates spread along the course: boxes of about a unit, a tenth of them gates
// across the whole road.
void BuildCourse(Engine& engine, int colliders) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> along(0, kCourseLength), across(-4, 4);
  Scene& scene = engine.activeScene();
  for (int i = 0; i < colliders; ++i) {
    SceneObject& o = scene.CreateObject("item");
    const bool gate = i % 10 == 0;
    o.transform().SetPosition({gate ? 0 : across(rng), 0.5f, along(rng)});
    o.AddComponentWith<BoxCollider>([gate](BoxCollider& c) {
      c.isTrigger = true;
      c.size = gate ? Vec3{8, 2, 0.3f} : Vec3{0.6f, 0.6f, 0.6f};
    });
  }
}

// One physics step's contact detection (and the reports of the pairs that begin) while the
// runner advances 0.1 units per step and weaves across the road.
void BM_ContactStep(benchmark::State& state) {
  Log::Quiet();
  auto engine = std::make_unique<Engine>();
  BuildCourse(*engine, static_cast<int>(state.range(0)));
  SceneObject& runner = engine->activeScene().CreateObject("runner");
  runner.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.isTrigger = true;
    c.size = {1, 2, 1};
  });
  runner.AddComponent<MovingBody>();
  ContactCounter& counter = runner.AddComponent<ContactCounter>();
  PhysicsWorld& world = engine->System<PhysicsWorld>();
  float z = 0;
  auto step = [&] {
    z += 0.1f;
    if (z > kCourseLength) z = 0;
    runner.transform().SetPosition({std::sin(z * 0.2f) * 3.5f, 1, z});
    world.AfterPhysicsStep();
  };
  for (int i = 0; i < 20000; ++i) step();  // a lap and more: every list has grown to its size
  counter.contacts = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    step();
    allocations += AllocationCount() - before;
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(counter.contacts) / steps);
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / steps);
}
BENCHMARK(BM_ContactStep)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The walls of a course: 100 pieces of 10 units on each side of the road.
void BuildWalls(Engine& engine) {
  Scene& scene = engine.activeScene();
  for (int i = 0; i < 100; ++i) {
    for (float side : {-5.5f, 5.5f}) {
      SceneObject& wall = scene.CreateObject("wall");
      wall.SetLayer(Layers::kWall);
      wall.transform().SetPosition({side, 1, i * 10.0f + 5});
      wall.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {1, 2, 10}; });
    }
  }
}

// One unlimited sideways ray against the wall layer, from points along the road.
void BM_RaycastWalls(benchmark::State& state) {
  Log::Quiet();
  auto engine = std::make_unique<Engine>();
  BuildWalls(*engine);
  if (state.range(0) > 0) BuildCourse(*engine, static_cast<int>(state.range(0)));
  const LayerMask walls = Layers::MaskOf({"Wall"});
  float z = 0;
  long hits = 0;
  for (auto _ : state) {
    z += 0.37f;
    if (z > kCourseLength) z = 0;
    RayHit hit;
    hits += Physics::Raycast({std::sin(z) * 3, 1, z}, {(hits & 1) ? 1.0f : -1.0f, 0, 0}, hit,
                             Physics::kUnlimited, walls);
  }
  state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
// 200 walls alone, and with 2,000 trigger pickups on the road beside them.
BENCHMARK(BM_RaycastWalls)->Arg(0)->Arg(2000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
