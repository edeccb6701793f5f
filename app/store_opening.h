// Opening the game's store: a damaged store of ours is kept aside and recovered rather than
// refused, and the player is told so in the log.
#pragma once

#include <memory>
#include <string>

#include "platform/store/sqlite_store.h"

// The store at `path`, made if there is none. A damaged store is moved aside
// ("<path>.damaged-<time>") and what it still held goes into a new one, with one warning line in
// the engine log that says where the copy is. Null, with `error` set, when it cannot be used.
std::unique_ptr<SqliteStore> OpenGameStore(const std::string& path, std::string& error);
