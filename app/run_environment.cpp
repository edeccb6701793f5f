// The run's game environment from its options.
#include "app/run_environment.h"

GameEnvironment RunEnvironment(const Options& options, KeyValueStore& store) {
  GameEnvironment env;
  env.store = &store;
  env.eventsPath = options.eventsPath;
  env.seed = options.seed;  // the game's random draws follow it (the main scene seeds them)
  env.settings = options.settings;
  env.showFps = options.fps;
  env.levels = options.levelList;
  env.testCourse = options.testCourse;
  env.qaConsole = options.qa;
  return env;
}
