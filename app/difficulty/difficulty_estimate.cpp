// Estimating level difficulty with simulated players.
#include "app/difficulty/difficulty_estimate.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "app/difficulty/worker_pool.h"
#include "app/human_pilot.h"
#include "app/level_trial.h"
#include "app/pilot_random.h"

// Plays simulated players through levels and reduces their results to sums, then to rates.
// EstimateLevels spreads one job per player and level over the workers; each job goes through
// PlayLevel, which fixes the player's skill and seed, to PlayLevelAtSkill, which runs the
// attempts. The results come back in job order and are added up per level in LevelTotals. Sums
// stay whole numbers until FiguresOf divides them, so totals can be added in any order or grouping
// before that without changing a figure.
void LevelTotals::Add(const PlayerOnLevel& p) {
  ++players;
  passedFirst += p.passed && p.attempts == 1;
  passed += p.passed;
  gaveUp += p.gaveUp;
  if (p.passed) attemptsToPass += p.attempts;
  attempts += p.attempts;
  timeouts += p.timeouts;
  hazards += p.hazards;
  playFrames += p.playFrames;
  lowestMeterMicro += p.lowestMeterMicro;
  // A status outside the range lands in no bin, so the bins can add up to less than `players`.
  if (p.finalStatus >= 0 && p.finalStatus < kStatusCount) ++finalStatus[static_cast<size_t>(p.finalStatus)];
}

void LevelTotals::Add(const LevelTotals& t) {
  players += t.players;
  passedFirst += t.passedFirst;
  passed += t.passed;
  gaveUp += t.gaveUp;
  attemptsToPass += t.attemptsToPass;
  attempts += t.attempts;
  timeouts += t.timeouts;
  hazards += t.hazards;
  playFrames += t.playFrames;
  lowestMeterMicro += t.lowestMeterMicro;
  for (size_t i = 0; i < finalStatus.size(); ++i) finalStatus[i] += t.finalStatus[i];
}

LevelFigures FiguresOf(const LevelTotals& t) {
  LevelFigures f;
  auto share = [](int64_t part, int64_t whole) { return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0; };
  f.firstAttemptPassRate = share(t.passedFirst, t.players);
  f.passRate = share(t.passed, t.players);
  // Stays empty when nobody passed, since a mean of 0 attempts would read as a very easy level.
  if (t.passed > 0) f.meanAttempts = share(t.attemptsToPass, t.passed);
  f.gaveUpRate = share(t.gaveUp, t.players);
  // A go ends at its first win, so `passed` also counts the won attempts: 10 players with 8 passes
  // in 16 attempts give a pass rate of 0.8 but an attempt pass rate of 0.5.
  f.attemptPassRate = share(t.passed, t.attempts);
  f.hazardsPerAttempt = share(t.hazards, t.attempts);
  f.lowestMeter = share(t.lowestMeterMicro, t.attempts) / 1e6;
  f.secondsPerAttempt = share(t.playFrames, t.attempts) / 60;
  f.secondsPerPlayer = share(t.playFrames, t.players) / 60;
  for (size_t i = 0; i < f.finalStatus.size(); ++i) f.finalStatus[i] = share(t.finalStatus[i], t.players);
  return f;
}

std::vector<LevelKey> KeysOf(const std::vector<LevelData>& levels) {
  std::vector<LevelKey> keys;
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelKey key;
    // The folder is dropped, and as this name also feeds the seeds, a level plays the same from
    // any folder, while renaming its file changes its figures.
    key.file = std::filesystem::path(levels[i].file).filename().string();
    key.number = static_cast<int>(i) + 1;
    // "09.json" gets 9, and a third file without leading digits gets 3. Stopping at six digits
    // keeps std::stoi within the range of int.
    size_t digits = 0;
    while (digits < key.file.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(key.file[digits]))) ++digits;
    if (digits > 0) key.number = std::stoi(key.file.substr(0, digits));
    keys.push_back(key);
  }
  return keys;
}

PlayerOnLevel PlayLevelAtSkill(const LevelData& level, const Population& population, double skill, uint64_t attemptSeed,
                               double maxSeconds) {
  PlayerOnLevel p;
  for (int attempt = 1; attempt <= population.attemptLimit; ++attempt) {
    const uint64_t seed = SeedWith(attemptSeed, static_cast<uint64_t>(attempt));
    HumanPilot pilot(ProfileAt(population, AttemptSkill(population, skill, attempt)), seed);
    const TrialResult r = RunLevelTrial(level, pilot, maxSeconds);
    ++p.attempts;
    p.hazards += r.hazards;
    p.timeouts += r.outcome == "timeout";
    // Rounded per attempt, so that the sums stay whole: 2.51 s is 150.6 frames and counts as 151.
    p.playFrames += std::llround(r.seconds * 60);
    p.lowestMeterMicro += std::llround(static_cast<double>(r.lowestMeter) * 1e6);
    p.finalStatus = r.finalStatus;
    if (r.outcome == "won") {
      p.passed = 1;
      return p;
    }
    // The decision to quit has a generator of its own, derived from the attempt's seed, so it
    // doesn't depend on how many numbers the pilot drew.
    PilotRandom quit(SeedWith(seed, "give up"));
    if (quit.Chance(population.quitAfterFail)) break;
  }
  // Reached by quitting and by running out of attempts alike; both count as giving up.
  p.gaveUp = 1;
  return p;
}

PlayerOnLevel PlayLevel(const LevelData& level, const std::string& levelFile, const Population& population, uint64_t seed,
                        uint64_t player, double maxSeconds) {
  // Skill is drawn without the level's file, so a player keeps the same skill on every level,
  // while the attempts' seed differs by file.
  return PlayLevelAtSkill(level, population, PlayerSkill(population, seed, player),
                          SeedWith(SeedWith(seed, levelFile), player), maxSeconds);
}

std::vector<uint64_t> ShardPlayers(const EstimateSettings& settings) {
  std::vector<uint64_t> players;
  // Shard 2 of 3 with 8 players plays 1, 4 and 7. `shards` must be at least 1 for the loop to
  // advance; a shard number above the player count gives an empty list.
  for (int p = settings.shard - 1; p < settings.players; p += settings.shards) players.push_back(static_cast<uint64_t>(p));
  return players;
}

bool EstimateLevels(const std::vector<LevelData>& levels, const Population& population, const EstimateSettings& settings,
                    std::vector<LevelEstimate>& out, std::string& error, std::vector<std::vector<PlayerOnLevel>>* records) {
  const std::vector<LevelKey> keys = KeysOf(levels);
  const std::vector<uint64_t> players = ShardPlayers(settings);
  // Job j: player j / levels of the shard on level j % levels, so that every worker meets long
  // and short levels alike.
  const size_t count = players.size() * levels.size();
  std::vector<PlayerOnLevel> results;
  const int workers = settings.workers > 0 ? settings.workers : AvailableCores();
  std::function<void(size_t)> progress;
  if (settings.progress) {
    // Turns finished jobs into whole players by division: with 3 levels, 7 jobs count as 2
    // players. The max avoids dividing by zero when there are no levels.
    progress = [&](size_t done) { settings.progress(done / std::max<size_t>(1, levels.size()), players.size()); };
  }
  const bool ok = RunJobs<PlayerOnLevel>(
      count, workers,
      [&](size_t j) {
        const size_t l = j % levels.size();
        return PlayLevel(levels[l], keys[l].file, population, settings.seed, players[j / levels.size()], settings.maxSeconds);
      },
      results, error, progress);
  // On failure `out` and `records` keep what they held before.
  if (!ok) return false;
  out.clear();
  if (records) records->assign(levels.size(), {});
  for (size_t l = 0; l < levels.size(); ++l) {
    LevelEstimate e;
    e.key = keys[l];
    e.name = levels[l].name;
    for (size_t p = 0; p < players.size(); ++p) {
      // Inverts the job numbering and must change together with it: with 3 levels, p = 2 and l = 1
      // give job 7, and 7 % 3 = 1, 7 / 3 = 2.
      const PlayerOnLevel& r = results[p * levels.size() + l];
      e.totals.Add(r);
      if (records) (*records)[l].push_back(r);
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool EstimateLevel(const LevelData& level, const std::string& levelFile, const Population& population, int players,
                   uint64_t seed, LevelEstimate& out, std::string& error) {
  // Works on a copy because the key and the seeds come from the level's `file` field, which has to
  // carry the caller's name.
  LevelData named = level;
  named.file = levelFile;
  EstimateSettings settings;
  settings.players = players;
  settings.seed = seed;
  std::vector<LevelEstimate> estimates;
  if (!EstimateLevels({named}, population, settings, estimates, error)) return false;
  out = estimates.front();
  return true;
}
