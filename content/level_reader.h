// Reading a level file: text to LevelData, with every rule of content/levels/README.md checked.
// Never throws, crashes or hangs on any text: the size and the nesting depth are limited before
// the JSON is parsed, and the first broken rule ends the read with one message of the form
// "FILE: FIELD: what is wrong", e.g. "content/levels/07.json: objects[12].offset: 4.2 is off the
// road (half width 2.75)".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/level_data.h"

inline constexpr size_t kMaxLevelFileBytes = 1 << 20;  // far above any real level
inline constexpr int kMaxLevelNesting = 16;            // the format itself needs 4

// Reads a level from its text; `file` names it in the message.
std::optional<LevelData> ReadLevel(std::string_view text, const std::string& file, std::string& error);
// Reads the file at `path`: a regular file of at most kMaxLevelFileBytes, refused before it is read
// otherwise.
std::optional<LevelData> ReadLevelFile(const std::string& path, std::string& error);
