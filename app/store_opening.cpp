// Opening the game's store, recovering a damaged one.
#include "app/store_opening.h"

#include "platform/log/log.h"
#include "save/save_load_system.h"
#include "save/save_salvage.h"

std::unique_ptr<SqliteStore> OpenGameStore(const std::string& path, std::string& error, bool gamesOwnPath) {
  SqliteStore::Refusal why = SqliteStore::Refusal::None;
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, &why);
  if (store) return store;
  const bool damaged = why == SqliteStore::Refusal::Damaged || (gamesOwnPath && why == SqliteStore::Refusal::Foreign);
  if (!damaged) return store;
  StoreRecoveryHelp help;
  help.fileIsOurs = gamesOwnPath;
  help.choose = [](const std::string* read, const std::vector<std::string>& candidates, std::string& note) {
    return ChooseSalvagedSave(read, candidates, note);
  };
  std::string report;
  store = SqliteStore::Recover(
      path, {std::string(SaveLoadSystem::DataKey), std::string(SaveLoadSystem::PreviousKey)}, error, report, help);
  if (store) Log::Warning(report + "; the game goes on from the best save it still holds");
  return store;
}
