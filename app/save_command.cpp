// The save subcommand: shows the stored document exactly as stored, or removes it after --yes.
// `show` only reads: it creates and changes no file, whatever is at the path.
#include "app/save_command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/store/sqlite_store.h"
#include "save/save_load_system.h"

namespace {

using Refusal = SqliteStore::Refusal;

// The keys a reset removes, for its messages.
std::string DocumentKeys() {
  // Appended piece by piece: GCC 12 warns (-Wrestrict, falsely) about a literal put before a string.
  std::string keys = "\"";
  keys.append(SaveLoadSystem::DataKey).append("\" and \"").append(SaveLoadSystem::PreviousKey).append("\"");
  return keys;
}

int Error(const std::string& message) {
  std::fprintf(stderr, "cashlane: %s\n", message.c_str());
  return 1;
}

// Says why there is no store to work on; returns the exit code.
int NoStore(const std::string& path, Refusal why, const std::string& error) {
  switch (why) {
    case Refusal::Missing:
      std::printf("no save document is stored: there is no store at %s\n", path.c_str());
      return 0;
    case Refusal::Empty:
      std::printf("no save document is stored: %s is an empty file\n", path.c_str());
      return 0;
    case Refusal::Damaged:
      return Error(error + "; the next start of the game keeps a copy of it and recovers what it can");
    default:
      return Error(error);
  }
}

int Show(const Options& options) {
  const std::string& path = options.storePath;
  std::string error;
  Refusal why = Refusal::None;
  auto store = SqliteStore::OpenToRead(path, error, &why);
  if (!store) return NoStore(path, why, error);
  const StoredEntry entry = store->Read(SaveLoadSystem::DataKey);
  switch (entry.kind) {
    case StoredEntry::Kind::Absent:
      std::printf("no save document is stored in %s\n", path.c_str());
      return 0;
    case StoredEntry::Kind::Text:
      std::fwrite(entry.text.data(), 1, entry.text.size(), stdout);
      std::fputc('\n', stdout);
      return 0;
    case StoredEntry::Kind::Integer:
      return Error("the save document in " + path + " is an integer (" + std::to_string(entry.integer) +
                   "), not a save text");
    case StoredEntry::Kind::Other:
      return Error("the save document in " + path + " is " + entry.problem + ", not a save text");
    case StoredEntry::Kind::Unreadable:
      break;
  }
  return Error("the save document in " + path + " cannot be read: " + entry.problem);
}

int Reset(const Options& options) {
  const std::string& path = options.storePath;
  if (!options.yes) return ResetNeedsYes(options);
  std::string error;
  Refusal why = Refusal::None;
  // A look first: where there is no store, nothing is made.
  if (!SqliteStore::OpenToRead(path, error, &why)) return NoStore(path, why, error);
  auto store = SqliteStore::Open(path, error, &why);
  if (!store) return NoStore(path, why, error);
  if (!store->HasKey(SaveLoadSystem::DataKey) && !store->HasKey(SaveLoadSystem::PreviousKey)) {
    std::printf("no save document is stored in %s; nothing removed\n", path.c_str());
    return 0;
  }
  if (!store->DeleteKey(SaveLoadSystem::DataKey) || !store->DeleteKey(SaveLoadSystem::PreviousKey)) {
    return Error("the save document could not be removed from " + path);
  }
  std::printf("removed the save document (%s) from %s\n", DocumentKeys().c_str(), path.c_str());
  return 0;
}

}  // namespace

int ResetNeedsYes(const Options& options) {
  std::fprintf(stderr,
               "cashlane: this would remove the save document (%s) from %s; the game would start "
               "over at the first level. Run `cashlane save reset --yes` to do it.\n",
               DocumentKeys().c_str(), options.storePath.c_str());
  return 2;
}

int RunSaveCommand(const Options& options) {
  if (options.saveAction == "show") return Show(options);
  if (options.saveAction == "reset") return Reset(options);
  std::fprintf(stderr, "cashlane: save needs show or reset\n");
  return 2;
}
