// Course benchmark: one headless frame of the game (logic, physics, tweens, routines and
// particles) on a long course with 300 pickups, 40 gates, 20 patrolling enemies and 10 casinos,
// every money item spinning and bobbing, with two particle bursts alive. Heap allocations per
// frame are counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_counter.h"
#include "content/course_objects.h"
#include "content/main_scene.h"
#include "content/runner_kit.h"
#include "game/level_controller.h"
#include "gameplay/player.h"
#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/canvas.h"

namespace {

constexpr float kLength = 1500;

void BuildCourse(SceneObject& root) {
  AddRunnerKit(root, RunnerKitParams{});
  Scene& scene = root.scene();
  Transform* parent = &root.transform();
  scene.Instantiate(RoadTemplate({.length = kLength}), parent);
  for (int i = 0; i < 300; ++i) {
    const float x = static_cast<float>(i % 3 - 1) * 1.5f;
    scene.Instantiate(MoneyTemplate({.position = {x, 0, 10 + 4.5f * static_cast<float>(i)}}), parent);
  }
  for (int i = 0; i < 20; ++i) {
    const float z = 30 + 70 * static_cast<float>(i);
    scene.Instantiate(GreenGateTemplate({.position = {-1.5f, 0, z}}), parent);
    scene.Instantiate(RedGateTemplate({.position = {1.5f, 0, z}}), parent);
    scene.Instantiate(EnemyTemplate({.start = {-2.2f, 0, z + 20}, .end = {2.2f, 0, z + 20}}), parent);
  }
  for (int i = 0; i < 10; ++i) {
    scene.Instantiate(CasinoTemplate({.position = {1.8f, 0, 60 + 140 * static_cast<float>(i)}, .width = 2}), parent);
  }
  scene.Instantiate(FinishTemplate({.position = {0, 0, kLength - 5}}), parent);
}

// Two bursts that stay alive for the whole measurement.
void AddBursts(Scene& scene) {
  for (int i = 0; i < 2; ++i) {
    SceneObject& o = scene.CreateObject("Burst");
    o.transform().SetPosition({static_cast<float>(i) * 2 - 1, 1, 5});
    o.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
      p.burstCount = 18;
      p.lifetime = 1e6f;
      p.gravity = {0, -0.001f, 0};
      p.startSpeed = 0.01f;
    });
  }
}

struct Game {
  Game() {
    Log::Quiet();
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    engine = std::make_unique<Engine>();
    AddInputAndCamera(engine->activeScene());
    engine->activeScene().Instantiate(SceneTemplate{"Course", {}, Quat::Identity(), BuildCourse});
    AddBursts(engine->activeScene());
  }
  void Frame() { engine->Frame(1.0 / 60.0); }
  std::unique_ptr<Engine> engine;
};

// The runner waits at the start while everything else moves: the steady state of a level.
void BM_CourseFrame(benchmark::State& state) {
  Game game;
  for (int i = 0; i < 600; ++i) game.Frame();  // ten seconds: every patrol and bob has turned
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    game.Frame();
    allocations += AllocationCount() - before;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CourseFrame)->Unit(benchmark::kMicrosecond);

// The runner runs down the course through pickups, gates and hazards (contacts spawn bursts).
void BM_CourseFrameRunning(benchmark::State& state) {
  Game game;
  game.Frame();
  Player* player = game.engine->FindComponent<Player>();
  LevelController::Instance->playing = true;
  long allocations = 0;
  for (auto _ : state) {
    if (player->transform().position().z > kLength - 20 || LevelController::Instance->lose) {
      state.PauseTiming();
      game.engine.reset();
      game = Game();
      game.Frame();
      player = game.engine->FindComponent<Player>();
      LevelController::Instance->playing = true;
      state.ResumeTiming();
    }
    player->moveSpeed = 5;
    const long before = AllocationCount();
    game.Frame();
    allocations += AllocationCount() - before;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CourseFrameRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
