// The level files' checker and the balancing table.
#include "app/levels_command.h"

#include <cstdio>

#include "app/level_trial.h"
#include "content/course_path.h"
#include "content/level_folder.h"
#include "platform/log/log.h"

namespace {

// Files named on the command line replace the folder's list altogether, and `error` is then left
// as it was. RunLevelsCommand therefore looks at `error` first and at an empty list second.
std::vector<std::string> FilesToRead(const LevelsCommand& command, std::string& error) {
  if (!command.files.empty()) return command.files;
  return LevelFilesIn(DefaultLevelFolder(), error);
}

// "ok: "Name", 200 long, 2 turns, 14 objects" and what the file says about losing.
std::string Summary(const LevelData& level) {
  const CoursePath path(level);
  char line[256];
  // snprintf cuts a line that does not fit into 256 bytes, so a very long level name costs the end
  // of the line. The note about losing is added to the string afterwards and is not cut.
  std::snprintf(line, sizeof line, "ok: \"%s\", %g long, %zu turns, %zu objects", level.name.c_str(),
                static_cast<double>(path.length()), path.corners().size(), level.objects.size());
  std::string text = line;
  if (!level.losable) text += "; cannot be lost (no gate pairs, obstacles or enemies)";
  return text;
}

// Reads the files one at a time, so that each result can be printed with its own file and a broken
// one does not stop the rest.
int Check(const std::vector<std::string>& files) {
  int broken = 0;
  for (const std::string& file : files) {
    const LevelList list = ReadLevelFiles({file});
    if (list.levels.empty()) {
      // Relies on ReadLevelFiles giving at least one error for a file that yields no level;
      // front() on an empty list would be undefined.
      std::fprintf(stderr, "%s\n", list.errors.front().c_str());
      ++broken;
    } else {
      std::printf("%s: %s\n", file.c_str(), Summary(list.levels.front()).c_str());
    }
  }
  std::printf("levels check: %zu %s, %zu good, %d broken\n", files.size(), files.size() == 1 ? "file" : "files",
              files.size() - static_cast<size_t>(broken), broken);
  // With three files and one broken, the line above says 2 good, 1 broken, and the exit code is 1.
  return broken > 0 ? 1 : 0;
}

// The objects of a level by kind, money counted by item.
struct Counts {
  int money = 0, gates = 0, obstacles = 0, enemies = 0, patrolling = 0, casinos = 0, decorations = 0;
};

Counts CountObjects(const LevelData& level) {
  Counts c;
  for (const LevelObject& o : level.objects) {
    switch (o.kind) {
      // One object can stand for several items: a money object with a count of 5 adds 5 here,
      // while a pair of gates adds 1.
      case LevelObjectKind::Money: c.money += o.count; break;
      case LevelObjectKind::Gates: ++c.gates; break;
      case LevelObjectKind::Obstacle: ++c.obstacles; break;
      case LevelObjectKind::Enemy:
        ++c.enemies;
        // Patrolling enemies are a part of `enemies`, not an addition to it: three enemies of
        // which one walks give 3 and 1.
        if (o.patrolTo) ++c.patrolling;
        break;
      case LevelObjectKind::Casino: ++c.casinos; break;
      case LevelObjectKind::Rays:
      case LevelObjectKind::Rotator:
      // Only Decoration carries a count that matters here; rays and rotators add one each. A Rays
      // object and a Decoration with a count of 4 make 5.
      case LevelObjectKind::Decoration: c.decorations += o.kind == LevelObjectKind::Decoration ? o.count : 1; break;
      case LevelObjectKind::Finish: break;
    }
  }
  return c;
}

// "levels/a.json" becomes "a.json"; a path without a slash comes back whole.
std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The widths match the header that Stats prints: the time's six characters and " s" fill its
// column of eight. A longer name is not cut but pushes the rest of its row to the right.
void PrintTrial(const char* file, const char* name, const char* bot, const TrialResult& r, const char* note) {
  std::printf("%-10s %-20s %-9s %-8s %6.1f s %6d %6d %8d%s\n", file, name, bot, r.outcome.c_str(), r.seconds, r.money,
              r.gates, r.hazards, note);
}

constexpr double kMinLevelSeconds = 30, kMaxLevelSeconds = 60;  // a level's run, played well

// Plays every level with both pilots and prints what they did; a level fails when the play pilot
// does not win it in 30 to 60 seconds, or the reckless pilot does not lose a level that can be
// lost.
int Stats(const std::vector<std::string>& files) {
  const LevelList list = ReadLevelFiles(files);
  // Broken files are reported and left out of the tables; the levels that read well are still
  // played, but the exit code will be 1.
  for (const std::string& error : list.errors) std::fprintf(stderr, "%s\n", error.c_str());
  std::printf("%-10s %-20s %-9s %-8s %8s %6s %6s %8s\n", "file", "level", "bot", "status", "time", "money", "gates",
              "hazards");
  std::vector<std::string> failures;
  for (const LevelData& level : list.levels) {
    const std::string file = FileName(level.file);
    const TrialResult play = RunLevelTrial(level, CoursePilot::Style::Play);
    const TrialResult reckless = RunLevelTrial(level, CoursePilot::Style::Reckless);
    PrintTrial(file.c_str(), level.name.c_str(), "play", play, "");
    // File and level stay blank, so the row reads as the second half of the play pilot's row above
    // it.
    PrintTrial("", "", "reckless", reckless, level.losable ? "" : "  (cannot be lost)");
    const std::string who = file + " \"" + level.name + "\"";
    // A timeout counts as not winning. The time is judged only for a win, so a level gets at most
    // one failure from the play pilot.
    if (play.outcome != "won") {
      failures.push_back(who + ": the play bot did not win (" + play.outcome + ")");
    } else if (play.seconds < kMinLevelSeconds || play.seconds > kMaxLevelSeconds) {
      char took[96];
      std::snprintf(took, sizeof took, ": the play bot took %.1f s (a level takes %.0f to %.0f s)", play.seconds,
                    kMinLevelSeconds, kMaxLevelSeconds);
      failures.push_back(who + took);
    }
    // For a losable level, a win and a timeout are both failures of the reckless pilot.
    if (level.losable && reckless.outcome != "lost") {
      failures.push_back(who + ": the reckless bot did not lose (" + reckless.outcome + ")");
    }
    // The opposite case checks the level's own data: a loss contradicts a file marked as not
    // losable.
    if (!level.losable && reckless.outcome == "lost") failures.push_back(who + ": lost, but its file says it cannot be");
  }
  std::printf("\n%-10s %-20s %6s %5s %6s %5s %6s %7s %8s %7s %6s\n", "file", "level", "length", "turns", "money",
              "gates", "obst.", "enemies", "walking", "casinos", "decor.");
  // The second table needs no trial; it comes from the level data alone, in the same order as the
  // first.
  for (const LevelData& level : list.levels) {
    const Counts c = CountObjects(level);
    const CoursePath path(level);
    std::printf("%-10s %-20s %6g %5zu %6d %5d %6d %7d %8d %7d %6d\n", FileName(level.file).c_str(), level.name.c_str(),
                static_cast<double>(path.length()), path.corners().size(), c.money, c.gates, c.obstacles, c.enemies,
                c.patrolling, c.casinos, c.decorations);
  }
  for (const std::string& f : failures) std::printf("levels stats: FAILED: %s\n", f.c_str());
  std::printf("levels stats: %zu levels, %zu failures, %zu broken files\n", list.levels.size(), failures.size(),
              list.errors.size());
  return failures.empty() && list.errors.empty() ? 0 : 1;
}

}  // namespace

void AddLevelsCommand(CLI::App& app, LevelsCommand& command) {
  command.levels = app.add_subcommand("levels", "check level files or print their balancing table");
  // With exactly one subcommand required, RunLevelsCommand can take "not stats" to mean "check".
  // Subcommands that main adds to `levels` must be handled before it is called.
  command.levels->require_subcommand(1);
  command.check = command.levels->add_subcommand(
      "check", "check level files (default: every file of the level folder); exit code 1 if one is broken");
  command.check->add_option("files", command.files, "level files");
  command.stats = command.levels->add_subcommand(
      "stats", "play every level with the play and the reckless bot and print what they did and what the levels hold; "
               "exit code 1 if the play bot does not win a level in 30 to 60 s or the reckless bot does not lose one that can "
               "be lost");
  command.stats->add_option("files", command.files, "level files");
}

int RunLevelsCommand(const LevelsCommand& command) {
  std::string error;
  const std::vector<std::string> files = FilesToRead(command, error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Only the default folder can bring us here, since a list of named files is never empty; that is
  // why the message names the folder.
  if (files.empty()) {
    std::fprintf(stderr, "%s: no level files\n", DefaultLevelFolder().c_str());
    return 1;
  }
  if (command.stats->parsed()) {
    Log::Quiet();  // the trials' start-up lines would drown the table
    return Stats(files);
  }
  return Check(files);
}

// `levels` is set only on success and `error` only on failure. A folder with some broken files
// still succeeds, and their messages travel along in the list.
bool LoadGameLevels(const std::string& folder, std::shared_ptr<const LevelList>& levels, std::string& error) {
  const std::string dir = folder.empty() ? DefaultLevelFolder() : folder;
  auto list = std::make_shared<LevelList>(ReadLevelFolder(dir));
  if (list->levels.empty()) {
    // One line: the first reason, and how many more there are.
    const std::vector<std::string>& errors = list->errors;
    error = "no level left to play in " + dir + ": " + (errors.empty() ? "it holds no level files" : errors.front());
    // Three errors give the first one's text and "(and 2 more broken files)".
    if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more broken files)";
    error = Log::OneLine(error);
    return false;
  }
  levels = std::move(list);
  return true;
}
