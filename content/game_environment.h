// What the program hands to the content it builds: the store, the files, the settings and the
// run's seed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/level_folder.h"
#include "content/settings_file.h"

class KeyValueStore;

struct GameEnvironment {
  KeyValueStore* store = nullptr;  // the save and the analytics counter live here
  std::string eventsPath;          // analytics events file ("" none)
  uint64_t seed = 1;
  GameSettings settings;           // read by the program (built-in defaults otherwise)
  // The level files, read by the program; none: the main scene reads the level folder itself.
  std::shared_ptr<const LevelList> levels;
  // Dates from the engine's clock instead of the system clock (headless runs and tests), so a
  // run is the same every time.
  bool engineDateTime = false;
  bool qaConsole = false;          // the QA console's button shows from the start (--qa)
  bool showFps = false;  // the frame-rate counter in a corner
  bool testCourse = false;  // the runner test course instead of the level files (--test-course)
};
