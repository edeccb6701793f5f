// The game's level files: every *.json file of a folder, read in number order (file names
// compared with their numbers as numbers: 9.json, 10.json, 100.json). A broken file is left
// out of the list with its one message; the other levels still load.
#pragma once

#include <string>
#include <vector>

#include "content/level_data.h"

struct LevelList {
  std::vector<LevelData> levels;    // the files that read well, in file name order
  std::vector<std::string> errors;  // one message per file left out (or for the folder itself)
};

// The level folder of this build (content/levels of the source tree).
std::string DefaultLevelFolder();
// Whether level file `a` comes before `b`: digit runs by their value, the rest by character.
bool LevelFileBefore(const std::string& a, const std::string& b);
// The *.json files of a folder in that order; an error for a missing or unreadable folder.
std::vector<std::string> LevelFilesIn(const std::string& folder, std::string& error);
// Reads the given files.
LevelList ReadLevelFiles(const std::vector<std::string>& files);
// Reads every level file of the folder.
LevelList ReadLevelFolder(const std::string& folder);
