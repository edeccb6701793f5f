// Course pilot benchmark: the longest level played headless by the play pilot, with the pilot's
// own share of each frame (its look ahead, its wall distances, its plan and its drag) measured
// apart from the game's, and the heap allocations it makes in the frames of the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/course_pilot.h"
#include "bench/allocation_counter.h"
#include "app/level_trial.h"
#include "content/level_folder.h"
#include "game/level_controller.h"
#include "platform/log/log.h"

namespace {

const LevelData* LongestLevel(const LevelList& levels) {
  const LevelData* longest = nullptr;
  for (const LevelData& level : levels.levels) {
    if (!longest || level.RoadLength() > longest->RoadLength()) longest = &level;
  }
  return longest;
}

void BM_PilotFrame(benchmark::State& state) {
  Log::Quiet();
  static const LevelList levels = ReadLevelFolder(DefaultLevelFolder());
  const LevelData* level = LongestLevel(levels);
  if (!level) {
    state.SkipWithError("no level files");
    return;
  }
  double pilotSeconds = 0;
  long runFrames = 0, allocations = 0;
  std::string outcome;
  for (auto _ : state) {
    // Only the frames of the run count: the pilot collects the course once before it.
    const TrialResult result = RunLevelTrial(*level, CoursePilot::Style::Play, 180, [&](CoursePilot& pilot, Engine&) {
      const LevelController* playing = LevelController::Instance;
      const bool running = playing && playing->playing && !playing->win && !playing->lose && pilot.runner();
      const long allocatedBefore = AllocationCount();
      const auto started = std::chrono::steady_clock::now();
      pilot.BeforeFrame();
      if (running) {
        pilotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        allocations += AllocationCount() - allocatedBefore;
        ++runFrames;
      }
    });
    outcome = result.outcome;
  }
  const double frames = static_cast<double>(std::max(1L, runFrames));
  state.counters["pilot_us/frame"] = pilotSeconds * 1e6 / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["run_frames"] = frames / static_cast<double>(state.iterations());
  state.SetLabel(std::filesystem::path(level->file).filename().string() + ": " + outcome);
}
BENCHMARK(BM_PilotFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
