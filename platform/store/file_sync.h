// FileSync: told after every committed write of a file the game keeps (the store, the events
// file). On the desktop the files are already on lasting storage and nothing more happens; in the
// browser the file system lives in memory, and the changed files are copied to the browser's
// storage (IndexedDB) from here, one copy at a time.
#pragma once

#include <string>

namespace FileSync {

void Committed(const std::string& path);

}  // namespace FileSync
