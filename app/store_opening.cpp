// Opening the game's store, recovering a damaged one.
#include "app/store_opening.h"

#include "platform/log/log.h"
#include "save/save_load_system.h"

std::unique_ptr<SqliteStore> OpenGameStore(const std::string& path, std::string& error) {
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, &why);
  // Only Damaged leads to recovery; after any other refusal the caller gets null and the error
  // from Open.
  if (store || why != SqliteStore::Refusal::Damaged) return store;
  std::string report;
  store = SqliteStore::Recover(
      path, {std::string(SaveLoadSystem::DataKey), std::string(SaveLoadSystem::PreviousKey)}, error, report);
  if (store) Log::Warning(report + "; the game goes on from the best save it still holds");
  // Null here means that recovery failed as well, and then no warning has been logged.
  return store;
}
