// The difficulty subcommands: reading their inputs, running the estimate or the merge, and
// writing the table, the files and the picture.
#include "app/difficulty/difficulty_command.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/difficulty/calibration.h"
#include "app/difficulty/curve_picture.h"
#include "app/difficulty/difficulty_estimate.h"
#include "app/difficulty/difficulty_table.h"
#include "app/difficulty/worker_pool.h"
#include "app/json_fields.h"
#include "app/path_checks.h"
#include "content/level_folder.h"
#include "content/level_text.h"
#include "platform/log/log.h"

namespace {

// "K/N" with 1 <= K <= N.
bool ParseShard(const std::string& text, int& k, int& n) {
  // Both numbers must fill their side of the slash: "2/4x", "/4" and " 2/4" are refused, and so is
  // 5/4. The outputs may already be changed when the result is false.
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const char* a = text.data();
  auto [p1, e1] = std::from_chars(a, a + slash, k);
  auto [p2, e2] = std::from_chars(a + slash + 1, a + text.size(), n);
  return e1 == std::errc() && e2 == std::errc() && p1 == a + slash && p2 == a + text.size() && n >= 1 && n <= 100000 &&
         k >= 1 && k <= n;
}

// An empty string means the text is accepted, any other is the message shown. Since the option is
// checked here, RunDifficultyCommand parses it again without looking at the result.
const CLI::Validator kShardCheck(
    [](std::string& text) -> std::string {
      int k = 0, n = 0;
      return ParseShard(text, k, n) ? std::string() : "expected K/N with 1 <= K <= N (e.g. 2/4), got \"" + text + "\"";
    },
    "K/N");

// Code 2 marks a command that could not be carried out, apart from the 1 that --strict gives for
// flagged levels.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "levels difficulty: %s\n", message.c_str());
  return 2;
}

// The folder for the output files, made if missing.
bool MakeOutFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  // Asked first so that a plain file at this path gets its own message. The calls take an error
  // code, so a failure comes back as a message and not as an exception.
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    error = dir + ": not a folder";
    return false;
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = dir + ": cannot be made: " + ec.message();
    return false;
  }
  return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Text may still sit in the stream's buffer until it is closed. Checking only after the close
  // also catches a disk that fills up at the end.
  out.close();
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

// The table's files in `dir`: difficulty.json, difficulty.csv and curve.png.
bool WriteOutputs(const std::string& dir, const DifficultyTable& table, const DifficultyTarget& target,
                  std::string& error) {
  // The files are written one after the other and the first failure ends the work, so files
  // written before it stay in the folder.
  if (!MakeOutFolder(dir, error)) return false;
  const std::string json = dir + "/difficulty.json", csv = dir + "/difficulty.csv", png = dir + "/curve.png";
  if (!WriteText(json, TableJson(table, target), error) || !WriteText(csv, TableCsv(table, target), error)) return false;
  if (!DrawCurvePicture(table, target, png, error)) return false;
  std::printf("levels difficulty: wrote %s, %s and %s\n", json.c_str(), csv.c_str(), png.c_str());
  return true;
}

// Prints the table and the summary, writes the files; the exit code.
int Report(const DifficultyCommand& command, const DifficultyTable& table, const DifficultyTarget& target,
           const std::string& timing) {
  std::fputs(TableText(table, target).c_str(), stdout);
  const size_t flags = TableFlags(table, target).size();
  std::printf("levels difficulty: %zu levels, %d players, seed %llu, %zu %s%s\n", table.rows.size(), table.players,
              static_cast<unsigned long long>(table.seed), flags, flags == 1 ? "flag" : "flags", timing.c_str());
  std::string error;
  // The table has already been printed here, so a folder that cannot be written costs the files
  // but not the result of a long run.
  if (!command.out.empty() && !WriteOutputs(command.out, table, target, error)) return Refuse(error);
  return command.strict && flags > 0 ? 1 : 0;
}

// Also hands back the path used and the digest of the file's text. The table records both, and
// Merge compares the digest to see that the shards and the target belong together.
std::optional<DifficultyTarget> LoadTarget(const DifficultyCommand& command, std::string& path, std::string& digest,
                                           std::string& error) {
  path = command.target.empty() ? DefaultTargetFile() : command.target;
  const std::optional<std::string> text = ReadToolFile(path, 1 << 20, error);
  if (!text) return std::nullopt;
  digest = TextDigest(*text);
  return ReadDifficultyTarget(*text, path, error);
}

// The files the command writes, against each other and the files it reads: "" when all is well.
std::string CheckFiles(const DifficultyCommand& command, const std::vector<std::string>& reads) {
  std::vector<RunFile> outputs, kept;
  if (!command.out.empty()) {
    for (const char* name : {"difficulty.json", "difficulty.csv", "curve.png", "players-fitted.json"}) {
      // These are the names that WriteOutputs and Calibrate write under the folder. A new output
      // file has to be added here as well, or a clash with an input goes unnoticed.
      outputs.push_back({"--out's " + std::string(name), command.out + "/" + name, true});
    }
  } else if (!command.calibrate.empty()) {
    // Without --out the fitted population goes to the current folder, as Calibrate does it.
    outputs.push_back({"the fitted population", "players-fitted.json"});
  }
  if (!command.writeEvents.empty()) outputs.push_back({"--write-events", command.writeEvents});
  for (const std::string& file : reads) {
    // Merge passes the --target value as it stands, which is empty when the option was not given.
    if (!file.empty()) kept.push_back({"the file read", file});
  }
  for (const std::string& file : command.calibrate) kept.push_back({"the events file read", file});
  for (const std::string& file : command.shards) kept.push_back({"the shard read", file});
  return CheckRunFiles(outputs, kept);
}

// Joins the shards' tables into one and reports it like a run of its own, without playing
// anything. Each file must be readable and the target must match, else nothing is printed but the
// refusal.
int Merge(const DifficultyCommand& command) {
  std::vector<DifficultyTable> shards;
  std::string error;
  if (const std::string clash = CheckFiles(command, {command.target}); !clash.empty()) return Refuse(clash);
  for (const std::string& file : command.shards) {
    const std::optional<std::string> text = ReadToolFile(file, kMaxToolFileBytes, error);
    if (!text) return Refuse(error);
    std::optional<DifficultyTable> table = ReadTableJson(*text, file, error);
    if (!table) return Refuse(error);
    // The tables stay in the order of command.shards, so that MergeShards gets each table and its
    // file name at the same index.
    shards.push_back(std::move(*table));
  }
  std::optional<DifficultyTable> merged = MergeShards(shards, command.shards, error);
  if (!merged) return Refuse(error);
  // The command is const, so a copy takes the target file that the shards name when --target was
  // not given.
  DifficultyCommand withTarget = command;
  if (withTarget.target.empty()) withTarget.target = merged->targetFile;
  std::string targetPath, targetDigest;
  const std::optional<DifficultyTarget> target = LoadTarget(withTarget, targetPath, targetDigest, error);
  if (!target) return Refuse(error);
  // The flags are worked out anew from the target. A file changed since the shards were played
  // would judge them by another band, even under the same path.
  if (targetDigest != merged->targetDigest) {
    return Refuse(targetPath + ": not the target the shards were played against (give it with --target)");
  }
  return Report(command, *merged, *target, "");
}

// "MEAN,SPREAD", both from 0 to 1.
bool ParseSkill(const std::string& text, double& mean, double& spread) {
  // The decimal sign is a point whatever the locale, since from_chars ignores it. Each number must
  // fill its side of the comma, and "nan" fails the range checks because its comparisons are
  // false.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const char* a = text.data();
  auto [p1, e1] = std::from_chars(a, a + comma, mean);
  auto [p2, e2] = std::from_chars(a + comma + 1, a + text.size(), spread);
  return e1 == std::errc() && e2 == std::errc() && p1 == a + comma && p2 == a + text.size() && mean >= 0 && mean <= 1 &&
         spread >= 0 && spread <= 1;
}

const CLI::Validator kSkillCheck(
    [](std::string& text) -> std::string {
      double m = 0, s = 0;
      return ParseSkill(text, m, s) ? std::string()
                                    : "expected MEAN,SPREAD, both from 0 to 1 (e.g. 0.4,0.2), got \"" + text + "\"";
    },
    "MEAN,SPREAD");

// What the calibration found, for its report.
struct Calibration {
  Observations observed;
  // Holds the levels the observed players met, in playing order: level number n belongs to index
  // (n - 1) modulo the size.
  std::vector<Response> responses;
  SkillFit fit;
  // The skill before the fit, kept because Calibrate overwrites it in the population and the
  // report names both.
  double startMean = 0, startSpread = 0;
  std::string fittedFile;
};

// Fits the population's skill to the events; the population becomes the fitted one, written to
// the output folder (or the current one).
bool Calibrate(const DifficultyCommand& command, const std::vector<LevelData>& levels, Population& population,
               Calibration& c, std::string& error) {
  if (!ReadObservations(command.calibrate, c.observed, error)) return false;
  // The code below and CalibrationText take levels.back(), which needs at least one level.
  if (c.observed.levels.empty()) {
    error = "the events files hold no completed or failed level (Level_N) to calibrate with";
    return false;
  }
  // With Level_12 as the last number and 10 levels, all 10 are measured and number 12 wraps to
  // index 1. With 7 as the last number only the first 7 are measured, and no number wraps.
  const int numbers = c.observed.levels.back().number;
  // The levels the observed players met: numbers 1 to the last one observed, in the game's order.
  const std::vector<LevelData> met(levels.begin(), levels.begin() + std::min<ptrdiff_t>(numbers, std::ssize(levels)));
  // Goes to stderr, so that stdout carries just the results.
  std::fprintf(stderr, "levels difficulty: measuring %zu levels at %d skills for the calibration\n", met.size(),
               kResponseSteps + 1);
  if (!MeasureResponses(met, population, command.responseAttempts, command.seed, command.threads, c.responses, error)) {
    return false;
  }
  c.startMean = population.skillMean;
  c.startSpread = population.skillSpread;
  c.fit = FitSkill(population, c.responses, c.observed);
  // The caller's population is changed in place, so the estimate that follows plays with the
  // fitted skill. Learning, giving up and the attempt limit stay as they were.
  population.skillMean = c.fit.mean;
  population.skillSpread = c.fit.spread;
  long long attempts = 0;
  for (const ObservedLevel& o : c.observed.levels) attempts += o.completions + o.failures;
  char note[320];
  std::snprintf(note, sizeof note,
                "Fitted to the analytics events of %lld players' %lld attempts on %zu levels: skill mean %.3f and spread "
                "%.3f (%s had %.3f and %.3f).",
                c.observed.players, attempts, c.observed.levels.size(), c.fit.mean, c.fit.spread,
                Printable(population.name, 40).c_str(), c.startMean, c.startSpread);
  // The note goes into the written file and records where the skill came from. The name is cut to
  // 40 characters to leave room for the numbers in the buffer.
  population.note = note;
  const std::string dir = command.out.empty() ? "." : command.out;
  if (!MakeOutFolder(dir, error)) return false;
  c.fittedFile = dir + "/players-fitted.json";
  return WriteText(c.fittedFile, PopulationText(population), error);
}

// The fit per observed level: the observed attempt pass rate, the fitted model's, and the one of
// the run's own players following the levels in order.
std::string CalibrationText(const Calibration& c, const Population& fitted, const std::vector<LevelKey>& keys,
                            const std::vector<std::vector<PlayerOnLevel>>& records) {
  // Asks for as many numbers as the last one observed, so that the index o.number - 1 below is
  // inside the result.
  const std::vector<double> model = FunnelPassRates(fitted, c.responses, c.observed.levels.back().number);
  const std::vector<ObservedLevel> simulated = FunnelCounts(records);
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%-10s %-10s %9s %9s %7s %9s %10s\n", "events", "file", "attempts", "observed", "fit",
                "simulated", "difference");
  out += line;
  double weighted = 0, weight = 0, largest = 0;
  std::string largestAt;
  for (const ObservedLevel& o : c.observed.levels) {
    const long long n = o.completions + o.failures;
    // ReadObservations keeps only levels with an attempt, so n is not 0.
    const double observed = static_cast<double>(o.completions) / static_cast<double>(n);
    const size_t index = static_cast<size_t>(o.number - 1) % keys.size();
    const std::string level = "Level_" + std::to_string(o.number);
    char sim[32] = "-", diff[32] = "-";
    // The simulated players go through the level list once, while observed numbers may run past
    // it. Those rows keep "-", and so does a level that no simulated player reached.
    if (static_cast<size_t>(o.number) <= simulated.size()) {
      const ObservedLevel& s = simulated[static_cast<size_t>(o.number - 1)];
      if (s.completions + s.failures > 0) {
        const double rate = static_cast<double>(s.completions) / static_cast<double>(s.completions + s.failures);
        std::snprintf(sim, sizeof sim, "%.3f", rate);
        // A plus sign means that the simulated players pass more often than the observed ones.
        std::snprintf(diff, sizeof diff, "%+.3f", rate - observed);
        // Levels with more observed attempts count more: a difference of 0.02 on 300 attempts and
        // one of 0.10 on 100 give (6 + 10) / 400 = 0.04.
        weighted += std::fabs(rate - observed) * static_cast<double>(n);
        weight += static_cast<double>(n);
        // With >= a level is named even when the differences are all 0. Among equal ones the later
        // level wins.
        if (std::fabs(rate - observed) >= largest) {
          largest = std::fabs(rate - observed);
          largestAt = level;
        }
      }
    }
    std::snprintf(line, sizeof line, "%-10s %-10s %9lld %9.3f %7.3f %9s %10s\n", level.c_str(), keys[index].file.c_str(), n,
                  observed, model[static_cast<size_t>(o.number - 1)], sim, diff);
    out += line;
  }
  char errors[96] = "";
  // FitSkill leaves the errors at 0 when it could not work them out, and then the sentence goes
  // without them.
  if (c.fit.meanError > 0) {
    std::snprintf(errors, sizeof errors, " (standard errors %.3f and %.3f)", c.fit.meanError, c.fit.spreadError);
  }
  std::snprintf(line, sizeof line,
                "calibration: skill mean %.3f and spread %.3f%s fit the ways of the events' %lld players best (the "
                "population had %.3f and %.3f); simulated against observed attempt pass rates: mean difference %.3f "
                "(weighted by attempts), largest %.3f (%s)\n",
                c.fit.mean, c.fit.spread, errors, c.observed.players, c.startMean, c.startSpread,
                weight > 0 ? weighted / weight : 0.0, largest, largestAt.c_str());
  out += line;
  if (c.observed.unreadableLines > 0) {
    out += "calibration: " + std::to_string(c.observed.unreadableLines) + " lines of the events files could not be read\n";
  }
  const int played = std::min<int>(c.observed.levels.back().number, static_cast<int>(keys.size()));
  // The events ended before the last level. keys[played] is the first level after the last
  // observed number, so the message names the range from there to the end.
  if (played < static_cast<int>(keys.size())) {
    out += "calibration: levels " + keys[static_cast<size_t>(played)].file + " to " + keys.back().file +
           " were not played: the table predicts them with the fitted population\n";
  }
  out += "calibration: wrote the fitted population to " + c.fittedFile + "\n";
  return out;
}

void ShowProgress(size_t done, size_t total) {
  // The carriage return writes each count over the one before. The line end comes with the last
  // count, and the flush shows text that has no line end yet.
  std::fprintf(stderr, "\rlevels difficulty: %zu of %zu players", done, total);
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

// Ties the options to the fields of `command`, which must therefore outlive the parsing. The two
// subcommand pointers are kept so that RunDifficultyCommand can ask which one was given.
void AddDifficultyCommand(CLI::App& levels, DifficultyCommand& command) {
  CLI::App* d = levels.add_subcommand(
      "difficulty",
      "play every level (or the files given) with simulated players and print how hard each one is for people, against "
      "the target band; exit code 1 with --strict when a level is flagged");
  command.difficulty = d;
  d->add_option("files", command.files, "level files (default: every file of the level folder)");
  d->add_option("--players", command.players, "simulated players (default 200)")->check(CLI::Range(1, 10000000));
  d->add_option("--seed", command.seed, "seed of the players' draws (default 1)")->check(SeedCheck());
  d->add_option("--threads", command.threads, "attempts played at once, one worker process each (default: every core)")
      ->check(CLI::Range(1, 4096));
  d->add_option("--shard", command.shard, "play the K-th of N equal shares of the players (merge the shards after)")
      ->check(kShardCheck);
  d->add_option("--out", command.out, "folder for difficulty.json, difficulty.csv and curve.png")
      ->check(FolderPathCheck());
  d->add_option("--population", command.population, "population file (default: content/difficulty/players.json)");
  d->add_option("--target", command.target, "target band file (default: content/difficulty/target.json)");
  d->add_flag("--strict", command.strict, "exit code 1 when a level is flagged");
  d->add_option("--skill", command.skill, "the population's skill mean and spread instead of its file's")
      ->check(kSkillCheck);
  // The option takes one or more values, so level files placed after it would be read as events
  // files.
  d->add_option("--calibrate", command.calibrate,
                "fit the population's skill to these analytics events files (give level files before it), write "
                "players-fitted.json and predict every level with it")
      ->expected(1, -1);
  d->add_option("--response-attempts", command.responseAttempts,
                "calibration: attempts per level at each skill step (default 48)")
      ->check(CLI::Range(1, 10000));
  d->add_option("--write-events", command.writeEvents,
                "write the analytics events the run's players would report, playing the levels in order until they "
                "give one up")
      ->check(FilePathCheck());

  CLI::App* m = d->add_subcommand("merge", "combine the difficulty.json files of a run's shards into the run's table");
  command.merge = m;
  // Merge fills the same fields for --out, --target and --strict as the parent command, so Report
  // and LoadTarget serve both.
  m->add_option("shards", command.shards, "the shards' difficulty.json files")->required();
  m->add_option("--out", command.out, "folder for difficulty.json, difficulty.csv and curve.png")
      ->check(FolderPathCheck());
  m->add_option("--target", command.target, "target band file (default: the one the shards name)");
  m->add_flag("--strict", command.strict, "exit code 1 when a level is flagged");
}

// Reads and checks the inputs, sorts the levels, fits the population if asked, plays the levels
// and reports. The order matters: clashing paths and bad input files are refused before the long
// playing starts.
int RunDifficultyCommand(const DifficultyCommand& command) {
  Log::Quiet();  // the attempts' start-up lines would drown the table
  if (command.merge->parsed()) return Merge(command);

  std::string error;
  std::vector<std::string> files = command.files;
  if (files.empty()) files = LevelFilesIn(DefaultLevelFolder(), error);
  // At this point the error can only come from listing the level folder.
  if (!error.empty()) return Refuse(error);
  if (files.empty()) return Refuse(DefaultLevelFolder() + ": no level files");
  // Collects each input with its default filled in, so that CheckFiles also sees a default file
  // that an output would overwrite.
  std::vector<std::string> reads = files;
  reads.push_back(command.population.empty() ? DefaultPopulationFile() : command.population);
  reads.push_back(command.target.empty() ? DefaultTargetFile() : command.target);
  if (const std::string clash = CheckFiles(command, reads); !clash.empty()) return Refuse(clash);
  const LevelList list = ReadLevelFiles(files);
  if (!list.errors.empty()) return Refuse(list.errors.front());

  DifficultyTable table;
  table.players = command.players;
  table.seed = command.seed;
  if (!command.shard.empty()) ParseShard(command.shard, table.shard, table.shards);
  table.populationFile = command.population.empty() ? DefaultPopulationFile() : command.population;
  const std::optional<std::string> populationText = ReadToolFile(table.populationFile, 1 << 20, error);
  if (!populationText) return Refuse(error);
  // The digest of the file as read. It is replaced below when --skill or --calibrate changes what
  // is played.
  table.populationDigest = TextDigest(*populationText);
  const std::optional<Population> population = ReadPopulation(*populationText, table.populationFile, error);
  if (!population) return Refuse(error);
  const std::optional<DifficultyTarget> target = LoadTarget(command, table.targetFile, table.targetDigest, error);
  if (!target) return Refuse(error);

  // A shard holds only a share of the players, while the funnel and its events need the records of
  // all of them.
  if ((!command.calibrate.empty() || !command.writeEvents.empty()) && table.shards > 1) {
    return Refuse("--calibrate and --write-events follow every player: they take no --shard");
  }
  Population players = *population;
  // Comes before the calibration, so with both options the given skill is the starting point of
  // the fit. kSkillCheck has already accepted the text.
  if (!command.skill.empty()) ParseSkill(command.skill, players.skillMean, players.skillSpread);
  // The game plays the levels in the order of their numbers; the players' funnel follows it.
  std::vector<LevelData> levels = list.levels;
  {
    const std::vector<LevelKey> keys = KeysOf(levels);
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices because the numbers live in the keys, not in the levels. The stable sort keeps
    // files with the same number in the order given.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].number < keys[b].number; });
    std::vector<LevelData> sorted;
    for (const size_t i : order) sorted.push_back(list.levels[i]);
    levels = std::move(sorted);
  }
  Calibration calibration;
  if (!command.calibrate.empty()) {
    if (!Calibrate(command, levels, players, calibration, error)) return Refuse(error);
    // The table names the population that was really played. Calibrate writes this same text to
    // the fitted file, so the digest matches what was written there.
    table.populationFile = calibration.fittedFile;
    table.populationDigest = TextDigest(PopulationText(players));
  } else if (!command.skill.empty()) {
    // The file name stays while the skill differs from the file's, so the digest is taken from the
    // changed population to show the difference.
    table.populationDigest = TextDigest(PopulationText(players));
  }

  EstimateSettings settings;
  settings.players = command.players;
  settings.seed = command.seed;
  settings.workers = command.threads;
  settings.shard = table.shard;
  settings.shards = table.shards;
  // Without a terminal the carriage returns would only fill a log, so progress is left out there.
  if (isatty(STDERR_FILENO)) settings.progress = ShowProgress;
  const auto started = std::chrono::steady_clock::now();
  std::vector<LevelEstimate> estimates;
  std::vector<std::vector<PlayerOnLevel>> records;
  // The record of each player on each level is asked for only when the calibration report or the
  // events file needs it.
  const bool follow = !command.calibrate.empty() || !command.writeEvents.empty();
  if (!EstimateLevels(levels, players, settings, estimates, error, follow ? &records : nullptr)) return Refuse(error);
  // Covers the estimate alone: the measuring and fitting of the calibration come before the clock
  // starts.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!command.writeEvents.empty()) {
    if (!WriteFunnelEvents(command.writeEvents, records, error)) return Refuse(error);
    std::printf("levels difficulty: wrote the players' analytics events to %s\n", command.writeEvents.c_str());
  }

  for (size_t i = 0; i < estimates.size(); ++i) {
    DifficultyRow row;
    row.key = estimates[i].key;
    row.name = estimates[i].name;
    row.totals = estimates[i].totals;
    // Pairs estimates[i] with levels[i], so both must keep the sorted order. The level file is
    // read again for its digest, and when that fails the row gets an empty digest and the run goes
    // on.
    const std::optional<std::string> text = ReadToolFile(levels[i].file, kMaxToolFileBytes, error);
    row.digest = text ? TextDigest(*text) : std::string();
    table.rows.push_back(row);
  }
  // Takes the keys of the sorted levels, since the records and the responses follow that order. It
  // is printed ahead of the table.
  if (!command.calibrate.empty()) std::fputs(CalibrationText(calibration, players, KeysOf(levels), records).c_str(), stdout);
  char timing[96];
  // The temporary string with the shard lives until the end of this whole call, so its c_str() is
  // valid while snprintf reads it.
  std::snprintf(timing, sizeof timing, " (%.1f s on %d workers%s)", seconds,
                command.threads > 0 ? command.threads : AvailableCores(),
                table.shards > 1 ? (", shard " + command.shard).c_str() : "");
  return Report(command, table, *target, timing);
}
