// Reading the level folder.
#include "content/level_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/level_reader.h"

#ifndef CASHLANE_LEVEL_DIR
#define CASHLANE_LEVEL_DIR "content/levels"
#endif

std::string DefaultLevelFolder() { return CASHLANE_LEVEL_DIR; }

std::vector<std::string> LevelFilesIn(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = folder + ": no such level folder";
    return files;
  }
  // The error_code overloads don't throw: a failure part way through ends the loop, and the files
  // found so far are still returned alongside the error.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // The match is case-sensitive, so "07.JSON" is passed over.
    if (p.extension() == ".json") files.push_back((fs::path(folder) / p.filename()).string());
  }
  if (ec) error = folder + ": cannot be listed (" + ec.message() + ")";
  // Directory order is unspecified. This is plain text order, so "10.json" comes before "2.json";
  // zero-padded names keep numeric order.
  std::sort(files.begin(), files.end());
  return files;
}

LevelList ReadLevelFiles(const std::vector<std::string>& files) {
  LevelList list;
  for (const std::string& file : files) {
    std::string error;
    if (auto level = ReadLevelFile(file, error)) {
      list.levels.push_back(std::move(*level));
    } else {
      list.errors.push_back(error);
    }
  }
  return list;
}

LevelList ReadLevelFolder(const std::string& folder) {
  std::string error;
  const std::vector<std::string> files = LevelFilesIn(folder, error);
  LevelList list = ReadLevelFiles(files);
  // The folder's own message goes in front, since it explains an empty or short list.
  if (!error.empty()) list.errors.insert(list.errors.begin(), error);
  return list;
}
