// The difficulty subcommands: reading their inputs, running the estimate or the merge, and
// writing the table, the files and the picture.
#include "app/difficulty/difficulty_command.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/difficulty/curve_picture.h"
#include "app/difficulty/difficulty_estimate.h"
#include "app/difficulty/difficulty_table.h"
#include "app/difficulty/worker_pool.h"
#include "app/json_fields.h"
#include "app/path_checks.h"
#include "content/level_folder.h"
#include "platform/log/log.h"

namespace {

// "K/N" with 1 <= K <= N.
bool ParseShard(const std::string& text, int& k, int& n) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const char* a = text.data();
  auto [p1, e1] = std::from_chars(a, a + slash, k);
  auto [p2, e2] = std::from_chars(a + slash + 1, a + text.size(), n);
  return e1 == std::errc() && e2 == std::errc() && p1 == a + slash && p2 == a + text.size() && n >= 1 && n <= 100000 &&
         k >= 1 && k <= n;
}

const CLI::Validator kShardCheck(
    [](std::string& text) -> std::string {
      int k = 0, n = 0;
      return ParseShard(text, k, n) ? std::string() : "expected K/N with 1 <= K <= N (e.g. 2/4), got \"" + text + "\"";
    },
    "K/N");

int Refuse(const std::string& message) {
  std::fprintf(stderr, "levels difficulty: %s\n", message.c_str());
  return 2;
}

// The folder for the output files, made if missing.
bool MakeOutFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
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
  if (!command.out.empty() && !WriteOutputs(command.out, table, target, error)) return Refuse(error);
  return command.strict && flags > 0 ? 1 : 0;
}

std::optional<DifficultyTarget> LoadTarget(const DifficultyCommand& command, std::string& path, std::string& digest,
                                           std::string& error) {
  path = command.target.empty() ? DefaultTargetFile() : command.target;
  const std::optional<std::string> text = ReadToolFile(path, 1 << 20, error);
  if (!text) return std::nullopt;
  digest = TextDigest(*text);
  return ReadDifficultyTarget(*text, path, error);
}

int Merge(const DifficultyCommand& command) {
  std::vector<DifficultyTable> shards;
  std::string error;
  for (const std::string& file : command.shards) {
    const std::optional<std::string> text = ReadToolFile(file, kMaxToolFileBytes, error);
    if (!text) return Refuse(error);
    std::optional<DifficultyTable> table = ReadTableJson(*text, file, error);
    if (!table) return Refuse(error);
    shards.push_back(std::move(*table));
  }
  std::optional<DifficultyTable> merged = MergeShards(shards, command.shards, error);
  if (!merged) return Refuse(error);
  DifficultyCommand withTarget = command;
  if (withTarget.target.empty()) withTarget.target = merged->targetFile;
  std::string targetPath, targetDigest;
  const std::optional<DifficultyTarget> target = LoadTarget(withTarget, targetPath, targetDigest, error);
  if (!target) return Refuse(error);
  if (targetDigest != merged->targetDigest) {
    return Refuse(targetPath + ": not the target the shards were played against (give it with --target)");
  }
  return Report(command, *merged, *target, "");
}

void ShowProgress(size_t done, size_t total) {
  std::fprintf(stderr, "\rlevels difficulty: %zu of %zu players", done, total);
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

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
  d->add_option("--out", command.out, "folder for difficulty.json, difficulty.csv and curve.png");
  d->add_option("--population", command.population, "population file (default: content/difficulty/players.json)");
  d->add_option("--target", command.target, "target band file (default: content/difficulty/target.json)");
  d->add_flag("--strict", command.strict, "exit code 1 when a level is flagged");

  CLI::App* m = d->add_subcommand("merge", "combine the difficulty.json files of a run's shards into the run's table");
  command.merge = m;
  m->add_option("shards", command.shards, "the shards' difficulty.json files")->required();
  m->add_option("--out", command.out, "folder for difficulty.json, difficulty.csv and curve.png");
  m->add_option("--target", command.target, "target band file (default: the one the shards name)");
  m->add_flag("--strict", command.strict, "exit code 1 when a level is flagged");
}

int RunDifficultyCommand(const DifficultyCommand& command) {
  Log::Quiet();  // the attempts' start-up lines would drown the table
  if (command.merge->parsed()) return Merge(command);

  std::string error;
  std::vector<std::string> files = command.files;
  if (files.empty()) files = LevelFilesIn(DefaultLevelFolder(), error);
  if (!error.empty()) return Refuse(error);
  if (files.empty()) return Refuse(DefaultLevelFolder() + ": no level files");
  const LevelList list = ReadLevelFiles(files);
  if (!list.errors.empty()) return Refuse(list.errors.front());

  DifficultyTable table;
  table.players = command.players;
  table.seed = command.seed;
  if (!command.shard.empty()) ParseShard(command.shard, table.shard, table.shards);
  table.populationFile = command.population.empty() ? DefaultPopulationFile() : command.population;
  const std::optional<std::string> populationText = ReadToolFile(table.populationFile, 1 << 20, error);
  if (!populationText) return Refuse(error);
  table.populationDigest = TextDigest(*populationText);
  const std::optional<Population> population = ReadPopulation(*populationText, table.populationFile, error);
  if (!population) return Refuse(error);
  const std::optional<DifficultyTarget> target = LoadTarget(command, table.targetFile, table.targetDigest, error);
  if (!target) return Refuse(error);

  EstimateSettings settings;
  settings.players = command.players;
  settings.seed = command.seed;
  settings.workers = command.threads;
  settings.shard = table.shard;
  settings.shards = table.shards;
  if (isatty(STDERR_FILENO)) settings.progress = ShowProgress;
  const auto started = std::chrono::steady_clock::now();
  std::vector<LevelEstimate> estimates;
  if (!EstimateLevels(list.levels, *population, settings, estimates, error)) return Refuse(error);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  for (size_t i = 0; i < estimates.size(); ++i) {
    DifficultyRow row;
    row.key = estimates[i].key;
    row.name = estimates[i].name;
    row.totals = estimates[i].totals;
    const std::optional<std::string> text = ReadToolFile(list.levels[i].file, kMaxToolFileBytes, error);
    row.digest = text ? TextDigest(*text) : std::string();
    table.rows.push_back(row);
  }
  std::stable_sort(table.rows.begin(), table.rows.end(),
                   [](const DifficultyRow& a, const DifficultyRow& b) { return a.key.number < b.key.number; });
  char timing[96];
  std::snprintf(timing, sizeof timing, " (%.1f s on %d workers%s)", seconds,
                command.threads > 0 ? command.threads : AvailableCores(),
                table.shards > 1 ? (", shard " + command.shard).c_str() : "");
  return Report(command, table, *target, timing);
}
