// The save subcommand: shows the stored document exactly as stored, or removes it after --yes.
#include "app/save_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/sqlite_store.h"
#include "save/save_load_system.h"

namespace {

// Opens an existing store; null, with `code` set, when there is none (0) or it fails (1).
std::unique_ptr<SqliteStore> OpenExisting(const std::string& path, int& code) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::printf("no save document is stored: there is no store at %s\n", path.c_str());
    code = 0;
    return nullptr;
  }
  std::string error;
  auto store = SqliteStore::Open(path, error);
  if (!store) {
    std::fprintf(stderr, "cashlane: %s\n", error.c_str());
    code = 1;
  }
  return store;
}

int Show(const Options& options) {
  int code = 0;
  auto store = OpenExisting(options.storePath, code);
  if (!store) return code;
  const auto text = store->GetText(SaveLoadSystem::DataKey);
  if (!text) {
    std::printf("no save document is stored in %s\n", options.storePath.c_str());
    return 0;
  }
  std::fwrite(text->data(), 1, text->size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

int Reset(const Options& options) {
  const std::string keys =
      "\"" + std::string(SaveLoadSystem::DataKey) + "\" and \"" + std::string(SaveLoadSystem::PreviousKey) + "\"";
  if (!options.yes) {
    std::fprintf(stderr,
                 "cashlane: this would remove the save document (%s) from %s; the game would start "
                 "over at the first level. Run `cashlane save reset --yes` to do it.\n",
                 keys.c_str(), options.storePath.c_str());
    return 2;
  }
  int code = 0;
  auto store = OpenExisting(options.storePath, code);
  if (!store) return code;
  if (!store->HasKey(SaveLoadSystem::DataKey) && !store->HasKey(SaveLoadSystem::PreviousKey)) {
    std::printf("no save document is stored in %s; nothing removed\n", options.storePath.c_str());
    return 0;
  }
  if (!store->DeleteKey(SaveLoadSystem::DataKey) || !store->DeleteKey(SaveLoadSystem::PreviousKey)) {
    std::fprintf(stderr, "cashlane: the save document could not be removed from %s\n", options.storePath.c_str());
    return 1;
  }
  std::printf("removed the save document (%s) from %s\n", keys.c_str(), options.storePath.c_str());
  return 0;
}

}  // namespace

int RunSaveCommand(const Options& options) {
  if (options.saveAction == "show") return Show(options);
  if (options.saveAction == "reset") return Reset(options);
  std::fprintf(stderr, "cashlane: save needs show or reset\n");
  return 2;
}
