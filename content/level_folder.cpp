// Reading the level folder.
#include "content/level_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/level_reader.h"

#ifndef CASHLANE_LEVEL_DIR
// Used only when the build does not define the macro; being relative, it resolves against the
// working directory.
#define CASHLANE_LEVEL_DIR "content/levels"
#endif

std::string DefaultLevelFolder() { return CASHLANE_LEVEL_DIR; }

bool LevelFileBefore(const std::string& a, const std::string& b) {
  // Runs of digits compare by their value ("9" before "10", "07" with "7" by the text after),
  // everything else character by character.
  size_t i = 0, j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t ie = i, je = j;
      while (ie < a.size() && digit(a[ie])) ++ie;
      while (je < b.size() && digit(b[je])) ++je;
      // At least one digit stays, so "000" compares as "0" rather than as an empty run.
      size_t is = i, js = j;  // the runs without their leading zeros
      while (is + 1 < ie && a[is] == '0') ++is;
      while (js + 1 < je && b[js] == '0') ++js;
      // Without leading zeros the longer run is the larger number, so "9" (1 digit) precedes "10"
      // (2 digits) with no conversion that a long run could overflow.
      if (ie - is != je - js) return ie - is < je - js;
      const int c = a.compare(is, ie - is, b, js, je - js);
      if (c != 0) return c < 0;
      i = ie;
      j = je;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One name ran out first: the shorter precedes the one that continues it.
  if (i < a.size() || j < b.size()) return j < b.size();
  // "07.json" goes before "7.json"; identical names give false, as std::sort requires.
  return a < b;  // the same but for leading zeros: a stable order all the same
}

std::vector<std::string> LevelFilesIn(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = folder + ": no such level folder";
    return files;
  }
  // The error_code overloads report a failure through `ec` instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() == ".json") files.push_back((fs::path(folder) / p.filename()).string());
  }
  // Names found before the failure are still sorted and returned, so a caller can get both files
  // and an error.
  if (ec) error = folder + ": cannot be listed (" + ec.message() + ")";
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end(), LevelFileBefore);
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
  // The folder's message goes ahead of those for single files.
  if (!error.empty()) list.errors.insert(list.errors.begin(), error);
  return list;
}
