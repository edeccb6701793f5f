// The level files' checker and the balancing table.
#include "app/levels_command.h"

#include <cstdio>

#include "content/course_path.h"
#include "content/level_folder.h"

namespace {

std::vector<std::string> FilesToRead(const LevelsCommand& command, std::string& error) {
  if (!command.files.empty()) return command.files;
  return LevelFilesIn(DefaultLevelFolder(), error);
}

// "ok: "Name", 200 long, 2 turns, 14 objects" and what the file says about losing.
std::string Summary(const LevelData& level) {
  const CoursePath path(level);
  char line[256];
  std::snprintf(line, sizeof line, "ok: \"%s\", %g long, %zu turns, %zu objects", level.name.c_str(),
                static_cast<double>(path.length()), path.corners().size(), level.objects.size());
  std::string text = line;
  if (!level.losable) text += "; cannot be lost (no gate pairs, obstacles or enemies)";
  return text;
}

int Check(const std::vector<std::string>& files) {
  int broken = 0;
  for (const std::string& file : files) {
    const LevelList list = ReadLevelFiles({file});
    if (list.levels.empty()) {
      std::fprintf(stderr, "%s\n", list.errors.front().c_str());
      ++broken;
    } else {
      std::printf("%s: %s\n", file.c_str(), Summary(list.levels.front()).c_str());
    }
  }
  std::printf("levels check: %zu %s, %zu good, %d broken\n", files.size(), files.size() == 1 ? "file" : "files",
              files.size() - static_cast<size_t>(broken), broken);
  return broken > 0 ? 1 : 0;
}

}  // namespace

void AddLevelsCommand(CLI::App& app, LevelsCommand& command) {
  command.levels = app.add_subcommand("levels", "check level files or print their balancing table");
  command.levels->require_subcommand(1);
  command.check = command.levels->add_subcommand(
      "check", "check level files (default: every file of the level folder); exit code 1 if one is broken");
  command.check->add_option("files", command.files, "level files");
}

int RunLevelsCommand(const LevelsCommand& command) {
  std::string error;
  const std::vector<std::string> files = FilesToRead(command, error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (files.empty()) {
    std::fprintf(stderr, "%s: no level files\n", DefaultLevelFolder().c_str());
    return 1;
  }
  return Check(files);
}
