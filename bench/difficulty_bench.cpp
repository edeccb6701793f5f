// Difficulty estimate benchmarks: simulated level attempts per second on one worker, on more and
// on every core (the speed-up, and what it is per core), and the whole table of 1,000 players
// over every shipped level with its wall time. Each attempt is a headless game of one level played by the
// human pilot; the players come from the shipped population.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/difficulty/difficulty_estimate.h"
#include "app/difficulty/worker_pool.h"
#include "content/level_folder.h"
#include "platform/log/log.h"

namespace {

const LevelList& Levels() {
  static const LevelList levels = ReadLevelFolder(DefaultLevelFolder());
  return levels;
}

const Population& Players() {
  static const Population population = [] {
    std::string error;
    auto p = ReadPopulationFile(DefaultPopulationFile(), error);
    return p ? *p : Population{};
  }();
  return population;
}

// One pass: `players` players over every shipped level on `workers` processes.
void Estimate(benchmark::State& state, int players, int workers) {
  Log::Quiet();
  if (Levels().levels.empty()) {
    state.SkipWithError("no level files");
    return;
  }
  EstimateSettings settings;
  settings.players = players;
  settings.seed = 1;
  settings.workers = workers;
  int64_t attempts = 0;
  double wall = 0;
  for (auto _ : state) {
    std::vector<LevelEstimate> out;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    if (!EstimateLevels(Levels().levels, Players(), settings, out, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const LevelEstimate& e : out) attempts += e.totals.attempts;
  }
  state.counters["attempts"] = static_cast<double>(attempts) / static_cast<double>(state.iterations());
  state.counters["attempts_per_s"] = wall > 0 ? static_cast<double>(attempts) / wall : 0;
  state.counters["per_core"] = wall > 0 ? static_cast<double>(attempts) / wall / workers : 0;
  state.counters["workers"] = workers;
  state.SetLabel(std::to_string(players) + " players x " + std::to_string(Levels().levels.size()) + " levels");
}

// Attempts per second on 1, 2, 4 ... workers and on every core, 8 players a worker over every
// level: per_core against the one-worker figure is the efficiency of the speed-up.
void BM_Attempts(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  Estimate(state, 8 * workers, workers);
}
void WorkerCounts(benchmark::internal::Benchmark* b) {
  for (int w = 1; w < AvailableCores(); w *= 2) b->Arg(w);
  b->Arg(AvailableCores());
}
BENCHMARK(BM_Attempts)->Apply(WorkerCounts)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The designer's question at full size: 1,000 players over every shipped level, on every core.
void BM_ThousandPlayersEveryLevel(benchmark::State& state) { Estimate(state, 1000, AvailableCores()); }
BENCHMARK(BM_ThousandPlayersEveryLevel)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
