// Tween benchmarks: one frame that advances 1,000 live tweens and 1,000 routines of the tween
// helpers (half of them stepping every frame, half waiting out a long delay), with the heap
// allocations of a steady-state frame counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/allocation_counter.h"
#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "util/coroutine_template.h"
#include "util/utils.h"


namespace {

constexpr double kFrame = 1.0 / 60.0;

class Host : public Component {};

// 1,000 endless tweens of every kind (or of one kind, 0..5), so that none ends while we measure.
void StartTweens(Scene& scene, int onlyKind = -1) {
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = scene.CreateObject("tweened");
    Transform& t = o.transform();
    const float seconds = 0.5f + 0.001f * static_cast<float>(i);
    switch (onlyKind >= 0 ? onlyKind : i % 6) {
      case 0:
        Tween::FillAmount(o.AddComponent<Image>(), 0, seconds).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tween::LocalScale(t, Vec3{2, 2, 2}, seconds).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutBack);
        break;
      case 2:
        Tween::PunchScale(t, Vec3{0.3f, 0.3f, 0.3f}, seconds).SetLoops(-1);
        break;
      case 3:
        Tween::PunchPosition(t, Vec3{0, 1, 0}, seconds, 6, 0.5f).SetLoops(-1);
        break;
      case 4:
        Tween::ShakeRotation(t, seconds, Vec3{0, 0, 15}).SetLoops(-1);
        break;
      default:
        Tween::RotateBy(t, Vec3{0, 360, 0}, seconds).SetLoops(-1).SetEase(Ease::Linear);
        break;
    }
  }
}

// 500 tween routines that step every frame and 500 that wait.
void StartRoutines(Scene& scene) {
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  for (int i = 0; i < 500; ++i) {
    Transform& t = scene.CreateObject("moved").transform();
    if (i % 2 == 0) {
      Utils::MoveToTargetLocal(host, t, Vec3{}, Vec3{0, 0, 100}, 1e6f);
    } else {
      Utils::ScaleObject(host, t, Vec3::One(), Vec3{2, 2, 2}, 1e6f);
    }
  }
  for (int i = 0; i < 500; ++i) {
    if (i % 2 == 0) {
      Utils::WaitForSecondsCourotine(host, 1e6f, [] {});
    } else {
      CoroutineTemplate::WaitAndDoCoroutine(host, 1e6f, [] {});
    }
  }
}

void BM_FrameWith1000TweensAnd1000Routines(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  Scene& scene = engine.activeScene();
  StartTweens(scene);
  StartRoutines(scene);
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);  // past every first update and loop end
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    engine.Frame(kFrame);
    allocations += AllocationCount() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(engine.System<TweenSystem>().playingCount());
  state.counters["routines"] = static_cast<double>(engine.routines().runningCount());
}
BENCHMARK(BM_FrameWith1000TweensAnd1000Routines)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The tween pass alone, for comparison.
void BM_FrameWith1000Tweens(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  StartTweens(engine.activeScene());
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// 1,000 tweens of one kind (the argument: the case of StartTweens), to see what each costs.
void BM_FrameWith1000TweensOfOneKind(benchmark::State& state) {
  Log::Quiet();
  Engine engine;
  StartTweens(engine.activeScene(), static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWith1000TweensOfOneKind)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
