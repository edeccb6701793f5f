// Reading a damaged store without SQLite: the entries of our table found in the raw pages of the
// file and in the frames of its log, for what SQLite can no longer reach (a damaged page above
// them, a file cut short, a first page that is gone).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sqlite_raw {

// The text values stored under any of `keys` in the b-tree pages of the main file's bytes and of
// the log's frames, overflow pages followed, each text once: the log's frames first, newest first,
// then the main file's pages. Any bytes are read without harm; what cannot be read is skipped.
std::vector<std::string> TextsUnderKeys(std::string_view mainFile, std::string_view log,
                                        const std::vector<std::string>& keys);

}  // namespace sqlite_raw
