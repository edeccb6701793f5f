// Opening the game's store: a damaged store of ours is kept aside and recovered rather than
// refused, and the player is told so in the log.
#pragma once

#include <memory>
#include <string>

#include "platform/store/sqlite_store.h"

// The store at `path`, made if there is none. A damaged store is moved aside
// ("<path>.damaged-<time>") and what it still held goes into a new one, with one warning line in
// the engine log that says where the copy is; when SQLite no longer reads a usable save there, the
// save with the furthest progress found in the file's raw pages and its log is taken (and the line
// says so). With `gamesOwnPath` (the default store, in the game's own data folder) a file that
// cannot be read as a store at all is taken for a damaged one of ours too; at any other path it
// is refused and left as it is. Null, with `error` set, when it cannot be used.
std::unique_ptr<SqliteStore> OpenGameStore(const std::string& path, std::string& error, bool gamesOwnPath = false);
