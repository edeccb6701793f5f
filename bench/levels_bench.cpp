// Benchmarks of the levels: reading and building the largest level file (the file read from
// disk and checked, then the whole level instantiated into a scene), and every level played
// headless by the play pilot from start-up to the finish, with how many times faster than real
// time that runs ("x_real_time": game seconds stepped per second of wall time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/level_trial.h"
#include "content/level_builder.h"
#include "content/level_folder.h"
#include "content/level_reader.h"
#include "platform/core/core.h"
#include "platform/log/log.h"

namespace {

std::string LargestLevelFile() {
  std::string error, largest;
  std::uintmax_t most = 0;
  for (const std::string& file : LevelFilesIn(DefaultLevelFolder(), error)) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size >= most) {
      most = size;
      largest = file;
    }
  }
  return largest;
}

void BM_ReadAndBuildLargestLevel(benchmark::State& state) {
  Log::Quiet();
  const std::string file = LargestLevelFile();
  Engine engine;
  size_t objects = 0;
  for (auto _ : state) {
    std::string error;
    auto level = ReadLevelFile(file, error);
    if (!level) {
      state.SkipWithError(error.c_str());
      return;
    }
    SceneObject& root = engine.activeScene().Instantiate(LevelTemplate(std::make_shared<const LevelData>(*level)));
    state.PauseTiming();
    objects = engine.activeScene().objects().size();
    Destroy(root);
    engine.Frame(1.0 / 60);  // the level goes at the end of the frame
    state.ResumeTiming();
  }
  state.SetLabel(std::filesystem::path(file).filename().string() + ", " + std::to_string(objects) + " objects");
}
BENCHMARK(BM_ReadAndBuildLargestLevel)->Unit(benchmark::kMillisecond);

void PlayLevel(benchmark::State& state, const LevelData& level) {
  Log::Quiet();
  double game = 0, wall = 0;
  TrialResult result;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    result = RunLevelTrial(level, CoursePilot::Style::Play);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    game += result.gameSeconds;
  }
  state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
  state.counters["game_s"] = result.gameSeconds;
  state.counters["frames"] = static_cast<double>(result.frames);
  state.SetLabel(level.name + ": " + result.outcome);
}

}  // namespace

int main(int argc, char** argv) {
  static const LevelList levels = ReadLevelFolder(DefaultLevelFolder());
  for (const LevelData& level : levels.levels) {
    const std::string name = "BM_PlayLevel/" + std::filesystem::path(level.file).filename().string();
    benchmark::RegisterBenchmark(name.c_str(), [&level](benchmark::State& s) { PlayLevel(s, level); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
