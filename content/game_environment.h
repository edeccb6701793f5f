// What the program hands to the content it builds: the store, the files and the run's seed.
#pragma once

#include <cstdint>
#include <string>

class KeyValueStore;

struct GameEnvironment {
  KeyValueStore* store = nullptr;  // the save and the analytics counter live here
  std::string eventsPath;          // analytics events file ("" none)
  uint64_t seed = 1;
};
