// Writing a level file: LevelData to the text of content/levels/README.md, laid out as the
// authored files are (one line per object), with every number in its shortest form that reads
// back as the same value. ReadLevel of the text gives the level back.
#pragma once

#include <string>

#include "content/level_data.h"

std::string LevelText(const LevelData& level);
