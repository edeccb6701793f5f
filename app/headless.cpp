// The headless runner.
#include "app/headless.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/run_report.h"
#include "content/main_scene.h"
#include "platform/core/core.h"
#include "platform/log/log.h"

int RunHeadless(const Options& options, KeyValueStore& store) {
  std::unique_ptr<Bot> bot;
  if (!options.bot.empty()) {
    std::string error;
    bot = MakeBot(options.bot, error);
    if (!bot) {
      std::fprintf(stderr, "cashlane: %s\n", error.c_str());
      return 2;
    }
  }
  Log::Info("sound: headless run, effects are silent");
  Engine engine;
  GameEnvironment env;
  env.store = &store;
  env.eventsPath = options.eventsPath;
  env.seed = options.seed;
  env.settings = options.settings;
  env.engineDateTime = true;  // the same dates on every run
  env.qaConsole = options.qa;
  const int mainScene = engine.RegisterScene("Main", [&](Scene& scene) { BuildMainScene(scene, env); });
  engine.LoadScene(mainScene);

  FixedClock clock;
  const int frames = options.frames >= 0 ? options.frames : 600;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    if (bot) bot->BeforeFrame();
    engine.Frame(clock.NextDelta());
  }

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
  return 0;
}
