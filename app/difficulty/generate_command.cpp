// The generate command: its options, the files it may write, the run and its table.
#include "app/difficulty/generate_command.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/difficulty/level_design.h"
#include "app/difficulty/level_generator.h"
#include "content/course_path.h"
#include "content/level_folder.h"
#include "platform/log/log.h"

// Offers the generate subcommand and runs it. The options write straight into the fields of
// GenerateCommand during parsing, so that object must stay alive until then, and
// RunGenerateCommand reads the fields afterwards. The run loads its inputs and refuses bad ones
// before any level is made, then designs, judges and writes one level at a time, and ends with a
// table of what it kept. Input problems give exit code 2, and a level that fails gives 1.
void AddGenerateCommand(CLI::App& levels, GenerateCommand& command) {
  command.generate = levels.add_subcommand(
      "generate", "write new level files that continue the difficulty curve: each one read back by the level checker, "
                  "won by the play pilot, lost by the reckless pilot and near its target pass rate for the simulated "
                  "players; a file that exists is never overwritten");
  command.generate->add_option("--count", command.count, "how many levels")->required()->check(CLI::Range(1, 1000));
  // The defaults named in the help texts are written by hand and must be changed together with the
  // initial values in GenerateCommand.
  command.generate->add_option("--first", command.first, "the first one's number (default 17; its file is NN.json)")
      ->check(CLI::Range(1, 9999));
  command.generate->add_option("--seed", command.seed, "seed of the designs and of the simulated players (default 1)");
  // The three paths stay empty when not given, and RunGenerateCommand puts the defaults in their
  // place.
  command.generate->add_option("--dir", command.folder, "folder of the level files (default: content/levels)");
  command.generate->add_option("--population", command.population, "population file (default: the shipped one)");
  command.generate->add_option("--target", command.target, "target band file (default: the shipped one)");
  command.generate->add_option("--players", command.players, "simulated players per candidate (default 1000)")
      ->check(CLI::Range(10, 100000));
  command.generate->add_option("--tolerance", command.tolerance,
                               "how far from its target rate a level's simulated rate may be (default 0.04)")
      ->check(CLI::Range(0.005, 0.5));
  command.generate->add_option("--max-hobo", command.maxHobo,
                               "the largest share of the players a level may leave Hobo (default 0.4)")
      ->check(CLI::Range(0.0, 1.0));
  command.generate->add_option("--min-rich", command.minRich,
                               "the smallest share of the players a level must leave Rich or Millionaire "
                               "(default 0.15)")
      ->check(CLI::Range(0.0, 1.0));
  command.generate->add_option("--tries", command.tries, "candidates per level before the run stops (default 40)")
      ->check(CLI::Range(1, 1000));
}

// Stops at the first level that fails but still prints the table and summary for those before it,
// then reports the error.
int RunGenerateCommand(const GenerateCommand& command) {
  using Clock = std::chrono::steady_clock;
  std::string error;
  const std::string folder = command.folder.empty() ? DefaultLevelFolder() : command.folder;
  const std::optional<Population> population =
      ReadPopulationFile(command.population.empty() ? DefaultPopulationFile() : command.population, error);
  // The comma expression prints the message and then yields the exit code 2.
  if (!population) return std::fprintf(stderr, "levels generate: %s\n", error.c_str()), 2;
  const std::optional<DifficultyTarget> target =
      ReadDifficultyTargetFile(command.target.empty() ? DefaultTargetFile() : command.target, error);
  if (!target) return std::fprintf(stderr, "levels generate: %s\n", error.c_str()), 2;
  // Asked for the whole range before any work, so that a run does not spend its time on levels it
  // may not write. With a first number of 17 and a count of 3 the range is 17 to 19.
  if (const std::string refusal = RefusalToWrite(folder, command.first, command.count); !refusal.empty()) {
    std::fprintf(stderr, "levels generate: %s\n", refusal.c_str());
    return 2;
  }
  Log::Quiet();  // the trials' start-up lines would drown the table

  GenerateRequest request;
  request.count = command.count;
  request.first = command.first;
  request.seed = command.seed;
  request.folder = folder;
  request.target = *target;
  request.tolerance = command.tolerance;
  request.maxCandidates = command.tries;
  request.maxHoboShare = command.maxHobo;
  request.minWealthyShare = command.minRich;
  request.progress = [](const std::string& line) {
    std::printf("  %s\n", line.c_str());
    // Flushed so that progress shows at once even when the output goes to a pipe or file, where it
    // would be held back.
    std::fflush(stdout);
  };
  // The names the folder's authored levels have are not taken again (the generator's own differ
  // from each other by their numbers).
  for (const LevelData& level : ReadLevelFolder(folder).levels) {
    if (!IsGeneratedNote(level.note)) request.takenNames.insert(level.name);
  }
  // One judge serves all levels of the run, with the same population, player count and seed. The
  // seed also goes into the request for the designs.
  const Judge judge = GameJudge(*population, command.players, command.seed);

  // Each level is written as soon as it is made, so that a run cut short keeps what it made.
  struct Row {
    GeneratedLevel level;
    double seconds;
  };
  std::vector<Row> rows;
  int candidates = 0;  // judged, those of a level that could not be made included
  const Clock::time_point started = Clock::now();
  // An error from making or writing a level ends the loop, so the levels written are consecutive
  // from the first number.
  for (int k = 0; k < command.count && error.empty(); ++k) {
    const Clock::time_point levelStarted = Clock::now();
    GeneratedLevel level;
    const bool made = GenerateLevel(request, command.first + k, judge, level, error);
    candidates += level.candidates;
    // Writing is tried just for a level that was made. A row is added after the write succeeds, so
    // the table lists files that were written, and its seconds include the writing.
    if (made && WriteGeneratedLevel(level, error)) {
      rows.push_back({std::move(level), std::chrono::duration<double>(Clock::now() - levelStarted).count()});
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

  std::printf("\n%-9s %-20s %-13s %6s %6s %6s %6s %5s %5s %6s %6s %5s %7s %6s\n", "file", "level", "theme", "length",
              "time", "target", "pass", "hobo", "rich", "course", "harsh", "tries", "courses", "secs");
  for (const Row& row : rows) {
    const GeneratedLevel& g = row.level;
    // The file name alone fits the column, and the summary line names the folder.
    const std::string file = std::filesystem::path(g.file).filename().string();
    // The widths must match the header above, counting the s after the time and the r or space
    // after the target rate.
    std::printf("%-9s %-20s %-13s %6g %5.1fs %5.2f%s %6.2f %5.2f %5.2f %6.2f %6.2f %5d %7d %6.1f\n", file.c_str(),
                g.level.name.c_str(), ThemeOf(g.number).name, static_cast<double>(CoursePath(g.level).length()),
                g.verdict.seconds, g.band.rate, g.band.rest ? "r" : " ", g.verdict.passRate, g.verdict.hoboShare,
                g.verdict.wealthyShare,
                static_cast<double>(g.difficulty), static_cast<double>(g.harshness), g.candidates, g.courses,
                row.seconds);
  }
  // What was not kept counts as turned down: 25 candidates for 3 levels give 22.
  std::printf("levels generate: %zu %s written to %s; %d candidates judged, %zu kept, %d turned down (%.1f s)\n",
              rows.size(), rows.size() == 1 ? "level" : "levels", folder.c_str(), candidates, rows.size(),
              candidates - static_cast<int>(rows.size()), seconds);
  // Checked last, so a failed run first shows the levels it kept, which stay in the folder.
  if (!error.empty()) return std::fprintf(stderr, "levels generate: %s\n", error.c_str()), 1;
  return 0;
}
