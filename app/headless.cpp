// The headless runner.
#include "app/headless.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/level_tally.h"
#include "app/run_recorder.h"
#include "app/run_environment.h"
#include "app/run_report.h"
#include "content/main_scene.h"
#include "platform/core/core.h"
#include "platform/log/log.h"

// Runs the game loop without a window and turns the result into an exit code: 2 when the bot or
// the recorder cannot be set up, 1 when fewer levels than asked for were finished, 0 otherwise.
// The bot is made first, so a bad name ends the run before an engine exists. Each pass lets the
// bot act, then brackets the engine's frame with the recorder's two calls, and the level tally
// looks last. The closing totals come from the engine and the log.
int RunHeadless(const Options& options, KeyValueStore& store) {
  std::unique_ptr<Bot> bot;
  if (!options.bot.empty()) {
    std::string error;
    bot = MakeBot(options.bot, error, options.seed);
    if (!bot) {
      std::fprintf(stderr, "cashlane: %s\n", error.c_str());
      return 2;
    }
  }
  Log::Info("sound: headless run, effects are silent");
  Engine engine;
  GameEnvironment env = RunEnvironment(options, store);
  env.engineDateTime = true;  // the same dates on every run
  std::unique_ptr<RunRecorder> recorder;
  if (!options.recordPath.empty()) {
    std::string error;
    recorder = RunRecorder::Start(options, store, engine, error);
    if (!recorder) {
      std::fprintf(stderr, "cashlane: %s\n", error.c_str());
      return 2;
    }
  }
  // The builder holds env by reference, so env must still be alive whenever the scene is built.
  const int mainScene = engine.RegisterScene("Main", [&](Scene& scene) { BuildMainScene(scene, env); });
  engine.LoadScene(mainScene);

  FixedClock clock;
  // With --levels the run goes on until that many levels are finished, within a frame budget
  // (five minutes of game time per level unless --frames says otherwise).
  const bool byLevels = options.levels >= 0;
  // An explicit --frames wins even with --levels. Otherwise 2 levels give 2 * 18000 + 600 = 36600
  // frames; the cast comes first so that the product is computed in 64 bits.
  const int64_t frames = options.frames >= 0 ? options.frames
                         : byLevels         ? static_cast<int64_t>(options.levels) * 5 * 60 * 60 + 600
                                            : 600;
  LevelTally tally;
  for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
    // Checked before the frame, so no further frame runs once the last wanted level is counted.
    if (byLevels && tally.finished() >= options.levels) break;
    if (bot) bot->BeforeFrame();
    const double delta = clock.NextDelta();
    if (recorder) recorder->BeforeFrame(delta);
    engine.Frame(delta);
    if (recorder) recorder->AfterFrame();
    if (byLevels) tally.AfterFrame();
  }
  if (recorder) recorder->Finish();

  size_t objects = 0;
  engine.ForEachScene([&objects](const Scene& s) { objects += s.objects().size(); });
  size_t warnings = 0, errors = 0;
  for (const LogLine& line : Log::Lines()) {
    if (line.level == LogLevel::Warning) ++warnings;
    if (line.level == LogLevel::Error) ++errors;
  }
  std::printf("headless run: %llu frames, %.3f s of game time, %zu objects, %zu routines running, "
              "%zu warnings, %zu errors, level %s\n",
              static_cast<unsigned long long>(engine.frameCount()), Time::SinceStart(), objects,
              engine.routines().runningCount(), warnings, errors, LevelOutcome());
  if (byLevels) {
    tally.PrintSummary();
    if (tally.finished() < options.levels) {
      std::fprintf(stderr, "cashlane: only %d of %d levels were finished within %lld frames\n", tally.finished(),
                   options.levels, static_cast<long long>(frames));
      return 1;
    }
  }
  return 0;
}
