// The levels of the game.
#include "content/levels.h"

#include "content/level_builder.h"
#include "content/runner_level.h"
#include "platform/log/log.h"

// Chooses one source of levels: the test course wins over the environment's own levels, and the
// folder is read only when neither is given.
std::vector<SceneTemplate> LevelTemplates(const GameEnvironment& env) {
  if (env.testCourse) return {RunnerTestLevel()};
  if (env.levels) return LevelTemplates(env.levels->levels);
  const LevelList list = ReadLevelFolder(DefaultLevelFolder());
  for (const std::string& error : list.errors) Log::Error(error);
  return LevelTemplates(list.levels);
}
