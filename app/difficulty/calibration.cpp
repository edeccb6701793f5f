// Calibrating the population's skill with the analytics events.
#include "app/difficulty/calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/difficulty/worker_pool.h"
#include "app/human_pilot.h"
#include "app/level_trial.h"
#include "app/pilot_random.h"

namespace {

// Skill nodes of a normal population, with their weights (summing to 1).
struct Node {
  // A z counts standard deviations from the mean, so a user of the nodes gets a skill as mean +
  // spread * z.
  double z, weight;
};
const std::vector<Node>& NormalNodes() {
  static const std::vector<Node> nodes = [] {
    std::vector<Node> n;
    double total = 0;
    // The 161 nodes run from -4 to 4 standard deviations. The normal density's constant factor is
    // left out, since the division by the total below cancels it.
    for (int i = -80; i <= 80; ++i) {
      const double z = i * 0.05;
      n.push_back({z, std::exp(-z * z / 2)});
      total += n.back().weight;
    }
    for (Node& node : n) node.weight /= total;
    return n;
  }();
  return nodes;
}

// Skills at which the chance of a player's way is tabulated: 0, 1/kWayGrid, ... 1.
constexpr int kWayGrid = 200;

// One way through the levels, its chance at every skill of the grid, scaled by its largest
// (the chance of a long way is far below what a double holds).
struct WayChances {
  std::vector<double> scaled;  // chance / exp(logScale), at skill g / kWayGrid
  double logScale = 0;
  double players = 0;
};

// Adds up the logarithms of a way's attempt chances at each skill of the grid. Two failures and
// then a win give log(1 - c1) + log(1 - c2) + log(c3), where each c comes from the skill of that
// attempt.
WayChances ChancesOf(const PlayerPath& path, const Population& population, const std::vector<Response>& responses) {
  WayChances w;
  w.players = static_cast<double>(path.players);
  std::vector<double> logChance(kWayGrid + 1, 0);
  for (int g = 0; g <= kWayGrid; ++g) {
    const double skill = static_cast<double>(g) / kWayGrid;
    for (const LevelGo& go : path.goes) {
      // Level numbers start at 1 and may run past the measured levels: with 10 responses, number
      // 11 uses index 0. The responses must not be empty, which FitSkill checks first.
      const Response& response = responses[static_cast<size_t>(go.number - 1) % responses.size()];
      auto chance = [&](int attempt) {
        // A measured chance may be exactly 0 or 1. Without the clamp a single unlikely outcome
        // would give log(0) and rule out a skill for the whole way.
        return std::clamp(PassChanceAt(response, AttemptSkill(population, skill, attempt)), 1e-6, 1 - 1e-6);
      };
      // Giving up after a failure does not depend on the skill: only the attempts count.
      for (int k = 1; k <= go.failures; ++k) logChance[static_cast<size_t>(g)] += std::log(1 - chance(k));
      if (go.passed) logChance[static_cast<size_t>(g)] += std::log(chance(go.failures + 1));
    }
  }
  // After this shift the best skill has the scaled value 1. WaysLogLikelihood adds logScale back,
  // so ways of different length still weigh correctly against each other.
  w.logScale = *std::max_element(logChance.begin(), logChance.end());
  for (const double l : logChance) w.scaled.push_back(std::exp(l - w.logScale));
  return w;
}

// The log-likelihood of the ways for a population of this skill mean and spread: each way's
// chance averaged over the population's skills (normal, clamped to 0..1).
double WaysLogLikelihood(const std::vector<WayChances>& ways, double mean, double spread) {
  std::vector<double> weight(kWayGrid + 1, 0);
  for (const Node& node : NormalNodes()) {
    const double x = std::clamp(mean + spread * node.z, 0.0, 1.0) * kWayGrid;
    // Each node's weight is split between two neighbouring grid points: skill 0.5025 gives x =
    // 100.5, half to 100 and half to 101. The cap keeps i + 1 inside the grid: at skill 1, i is
    // 199 and t is 1.
    const size_t i = std::min(static_cast<size_t>(x), static_cast<size_t>(kWayGrid - 1));
    const double t = x - static_cast<double>(i);
    weight[i] += node.weight * (1 - t);
    weight[i + 1] += node.weight * t;
  }
  size_t lo = 0, hi = weight.size();
  while (lo < hi && weight[lo] == 0) ++lo;
  while (hi > lo && weight[hi - 1] == 0) --hi;
  double ll = 0;
  for (const WayChances& w : ways) {
    double chance = 0;
    for (size_t g = lo; g < hi; ++g) chance += weight[g] * w.scaled[g];
    // The floor keeps the logarithm finite when the weighted skills give a way practically no
    // chance.
    ll += w.players * (w.logScale + std::log(std::max(chance, std::numeric_limits<double>::min())));
  }
  return ll;
}

}  // namespace

// Interpolates linearly between the measured steps. With 21 entries, skill 0.52 gives x = 10.4, so
// the result is entry 10 plus 0.4 of the way to entry 11. An empty response gives 0.
double PassChanceAt(const Response& response, double skill) {
  if (response.empty()) return 0;
  const double x = std::clamp(skill, 0.0, 1.0) * static_cast<double>(response.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), response.size() - 1);
  if (i + 1 >= response.size()) return response.back();
  const double t = x - static_cast<double>(i);
  return response[i] + (response[i + 1] - response[i]) * t;
}

// Replaces falling stretches by their mean and keeps the length: 0.2, 0.5, 0.3, 0.6 becomes 0.2,
// 0.4, 0.4, 0.6. Equal neighbours may remain, so the result never falls but need not rise
// strictly.
void MakeRising(Response& response) {
  // Pool adjacent violators: blocks of equal weight merged until their means rise.
  struct Block {
    double sum;
    int count;
  };
  std::vector<Block> blocks;
  for (const double p : response) {
    blocks.push_back({p, 1});
    // A merge lowers the mean of the block before, which may now lie below its own predecessor, so
    // the comparison goes on backwards until the order holds.
    while (blocks.size() > 1) {
      const Block& b = blocks.back();
      Block& a = blocks[blocks.size() - 2];
      if (a.sum / a.count <= b.sum / b.count) break;
      a.sum += b.sum;
      a.count += b.count;
      blocks.pop_back();
    }
  }
  size_t i = 0;
  for (const Block& b : blocks) {
    for (int k = 0; k < b.count; ++k) response[i++] = b.sum / b.count;
  }
}

bool MeasureResponses(const std::vector<LevelData>& levels, const Population& population, int attempts, uint64_t seed,
                      int workers, std::vector<Response>& out, std::string& error) {
  const std::vector<LevelKey> keys = KeysOf(levels);
  // Jobs are numbered by level, then step, then attempt. With 48 attempts a level has 21 * 48 =
  // 1008 jobs, and job 1060 is level index 1, step 1, attempt 4.
  const size_t steps = kResponseSteps + 1, perLevel = steps * static_cast<size_t>(attempts);
  struct Won {
    int32_t won;
  };
  std::vector<Won> results;
  const bool ok = RunJobs<Won>(
      levels.size() * perLevel, workers > 0 ? workers : AvailableCores(),
      [&](size_t j) {
        const size_t l = j / perLevel, step = (j % perLevel) / static_cast<size_t>(attempts),
                     attempt = j % static_cast<size_t>(attempts);
        // The seed depends on the file name, step and attempt, not on the job number or the
        // worker, so measuring more levels or using other worker counts leaves a level's draws as
        // they were.
        const uint64_t s = SeedWith(SeedWith(SeedWith(SeedWith(seed, "response"), keys[l].file), step), attempt);
        HumanPilot pilot(ProfileAt(population, static_cast<double>(step) / kResponseSteps), s);
        return Won{RunLevelTrial(levels[l], pilot).outcome == "won" ? 1 : 0};
      },
      results, error);
  if (!ok) return false;
  out.assign(levels.size(), Response(steps, 0));
  for (size_t j = 0; j < results.size(); ++j) {
    out[j / perLevel][(j % perLevel) / static_cast<size_t>(attempts)] += results[j].won;
  }
  for (Response& r : out) {
    for (double& p : r) p /= attempts;
    MakeRising(r);
  }
  return true;
}

std::vector<double> FunnelPassRates(const Population& population, const std::vector<Response>& responses, int numbers) {
  std::vector<double> passes(static_cast<size_t>(numbers), 0), tries(static_cast<size_t>(numbers), 0);
  if (responses.empty()) return passes;
  for (const Node& node : NormalNodes()) {
    const double skill = std::clamp(population.skillMean + population.skillSpread * node.z, 0.0, 1.0);
    // The share of the population that has this node's skill and arrives at level n. It shrinks
    // with each level, and the loop ends once it is negligible.
    double reach = node.weight;
    for (int n = 1; n <= numbers && reach > 1e-12; ++n) {
      const Response& response = responses[static_cast<size_t>(n - 1) % responses.size()];
      double alive = 1, passed = 0, attempts = 0;
      for (int k = 1; k <= population.attemptLimit; ++k) {
        const double q = PassChanceAt(response, AttemptSkill(population, skill, k));
        // Expected attempts and passes of one arriving player. With q = 0.5 on both tries, a quit
        // chance of 0.2 and a limit of 2, alive goes 1, 0.4, so attempts are 1.4 and passed is
        // 0.7.
        attempts += alive;
        passed += alive * q;
        alive *= (1 - q) * (1 - population.quitAfterFail);
      }
      passes[static_cast<size_t>(n - 1)] += reach * passed;
      tries[static_cast<size_t>(n - 1)] += reach * attempts;
      reach *= passed;
    }
  }
  for (size_t i = 0; i < passes.size(); ++i) passes[i] = tries[i] > 0 ? passes[i] / tries[i] : 0;
  return passes;
}

SkillFit FitSkill(const Population& start, const std::vector<Response>& responses, const Observations& observed) {
  SkillFit best{start.skillMean, start.skillSpread, 0};
  if (responses.empty() || observed.paths.empty()) return best;
  std::vector<WayChances> ways;
  // The ways are tabulated once with the start population. The guesses below change only the
  // weights over the skill grid, which keeps each score cheap.
  for (const PlayerPath& path : observed.paths) ways.push_back(ChancesOf(path, start, responses));
  auto score = [&](double mean, double spread) { return WaysLogLikelihood(ways, mean, spread); };
  // A coarse grid over every mean and spread, then finer grids around the best point.
  best.logLikelihood = score(best.mean, best.spread);
  double meanStep = 0.025, spreadStep = 0.025;
  double meanLo = 0, meanHi = 1, spreadLo = 0.025, spreadHi = 0.5;
  // The steps are 0.025, 0.005, 0.001 and 0.0002. Each later round searches one former step to
  // either side of the best point, and the 1e-9 keeps the last grid point despite rounding in the
  // sums.
  for (int round = 0; round < 4; ++round) {
    for (double m = meanLo; m <= meanHi + 1e-9; m += meanStep) {
      for (double s = spreadLo; s <= spreadHi + 1e-9; s += spreadStep) {
        const double ll = score(m, s);
        if (ll > best.logLikelihood) best = {m, s, ll};
      }
    }
    meanLo = std::max(0.0, best.mean - meanStep);
    meanHi = std::min(1.0, best.mean + meanStep);
    spreadLo = std::max(0.005, best.spread - spreadStep);
    spreadHi = std::min(1.0, best.spread + spreadStep);
    meanStep /= 5;
    spreadStep /= 5;
  }
  // The curvature of the log-likelihood at the fit gives how well the ways tell mean and spread.
  constexpr double h = 0.01;
  // The differences below need points on both sides of the fit. Near a bound the errors stay 0,
  // which CalibrationText takes as nothing to print.
  if (best.mean - h >= 0 && best.mean + h <= 1 && best.spread - h >= 0.005 && best.spread + h <= 1) {
    const double f = best.logLikelihood;
    const double mm = (score(best.mean + h, best.spread) - 2 * f + score(best.mean - h, best.spread)) / (h * h);
    const double ss = (score(best.mean, best.spread + h) - 2 * f + score(best.mean, best.spread - h)) / (h * h);
    const double ms = (score(best.mean + h, best.spread + h) - score(best.mean + h, best.spread - h) -
                       score(best.mean - h, best.spread + h) + score(best.mean - h, best.spread - h)) /
                      (4 * h * h);
    const double det = mm * ss - ms * ms;
    // Only a true peak has a usable curvature. The errors come from the inverse of the negated
    // second derivatives: mm = -400, ss = -100 and ms = 0 give a mean error of sqrt(100 / 40000) =
    // 0.05.
    if (mm < 0 && ss < 0 && det > 0) {
      best.meanError = std::sqrt(-ss / det);
      best.spreadError = std::sqrt(-mm / det);
    }
  }
  // Four decimals are far finer than any events measure.
  best.mean = std::round(best.mean * 1e4) / 1e4;
  best.spread = std::round(best.spread * 1e4) / 1e4;
  return best;
}
