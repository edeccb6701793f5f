// Calibrating the population's skill with the analytics events.
#include "app/difficulty/calibration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/difficulty/worker_pool.h"
#include "app/events_report.h"
#include "app/human_pilot.h"
#include "app/level_trial.h"
#include "app/pilot_random.h"
#include "platform/analytics/events_file_analytics.h"
#include "platform/files/input_file.h"
#include "platform/store/memory_store.h"
#include "services/analytics_helper.h"

namespace {

// N of "Level_N", or 0.
int LevelNumberOf(const std::string& name) {
  constexpr std::string_view kPrefix = "Level_";
  if (name.rfind(kPrefix, 0) != 0) return 0;
  int n = 0;
  const char* begin = name.data() + kPrefix.size();
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, n);
  return ec == std::errc() && ptr == end && n > 0 ? n : 0;
}

// Skill nodes of a normal population, with their weights (summing to 1).
struct Node {
  double z, weight;
};
const std::vector<Node>& NormalNodes() {
  static const std::vector<Node> nodes = [] {
    std::vector<Node> n;
    double total = 0;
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

double LogLikelihood(const std::vector<double>& rates, const Observations& observed) {
  double ll = 0;
  for (const ObservedLevel& o : observed.levels) {
    const double r = std::clamp(rates[static_cast<size_t>(o.number - 1)], 1e-6, 1 - 1e-6);
    ll += static_cast<double>(o.completions) * std::log(r) + static_cast<double>(o.failures) * std::log(1 - r);
  }
  return ll;
}

}  // namespace

bool ReadObservations(const std::vector<std::string>& files, Observations& out, std::string& error) {
  std::map<int, ObservedLevel> byNumber;
  for (const std::string& file : files) {
    const InputFile in = ReadInputFile(file, kMaxEventsFileBytes);
    if (!in.ok()) {
      error = file + ": " + in.problem;
      return false;
    }
    const EventsReport report = ReadEventsReport(in.text);
    out.unreadableLines += report.unreadable.size();
    for (const LevelReportRow& row : report.levels) {
      const int n = LevelNumberOf(row.level);
      if (n == 0) {
        ++out.otherNames;
        continue;
      }
      ObservedLevel& o = byNumber[n];
      o.number = n;
      o.completions += row.completions;
      o.failures += row.failures;
    }
  }
  out.levels.clear();
  for (const auto& [n, o] : byNumber) {
    if (o.completions + o.failures > 0) out.levels.push_back(o);
  }
  return true;
}

double PassChanceAt(const Response& response, double skill) {
  if (response.empty()) return 0;
  const double x = std::clamp(skill, 0.0, 1.0) * static_cast<double>(response.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), response.size() - 1);
  if (i + 1 >= response.size()) return response.back();
  const double t = x - static_cast<double>(i);
  return response[i] + (response[i + 1] - response[i]) * t;
}

void MakeRising(Response& response) {
  // Pool adjacent violators: blocks of equal weight merged until their means rise.
  struct Block {
    double sum;
    int count;
  };
  std::vector<Block> blocks;
  for (const double p : response) {
    blocks.push_back({p, 1});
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
    double reach = node.weight;
    for (int n = 1; n <= numbers && reach > 1e-12; ++n) {
      const Response& response = responses[static_cast<size_t>(n - 1) % responses.size()];
      double alive = 1, passed = 0, attempts = 0;
      for (int k = 1; k <= population.attemptLimit; ++k) {
        const double q = PassChanceAt(response, AttemptSkill(population, skill, k));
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
  int numbers = 0;
  for (const ObservedLevel& o : observed.levels) numbers = std::max(numbers, o.number);
  Population p = start;
  auto score = [&](double mean, double spread) {
    p.skillMean = mean;
    p.skillSpread = spread;
    return LogLikelihood(FunnelPassRates(p, responses, numbers), observed);
  };
  // A coarse grid, then finer grids around the best point.
  SkillFit best{start.skillMean, start.skillSpread, score(start.skillMean, start.skillSpread)};
  double meanStep = 0.025, spreadStep = 0.025;
  double meanLo = 0, meanHi = 1, spreadLo = 0.025, spreadHi = 0.5;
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
  // Four decimals are far finer than any events measure.
  best.mean = std::round(best.mean * 1e4) / 1e4;
  best.spread = std::round(best.spread * 1e4) / 1e4;
  return best;
}

std::vector<ObservedLevel> FunnelCounts(const std::vector<std::vector<PlayerOnLevel>>& records) {
  std::vector<ObservedLevel> counts(records.size());
  for (size_t l = 0; l < records.size(); ++l) counts[l].number = static_cast<int>(l) + 1;
  const size_t players = records.empty() ? 0 : records.front().size();
  for (size_t p = 0; p < players; ++p) {
    for (size_t l = 0; l < records.size(); ++l) {
      const PlayerOnLevel& r = records[l][p];
      counts[l].completions += r.passed;
      counts[l].failures += r.attempts - r.passed;
      if (!r.passed) break;
    }
  }
  return counts;
}

bool WriteFunnelEvents(const std::string& path, const std::vector<std::vector<PlayerOnLevel>>& records,
                       std::string& error) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::unique_ptr<EventsFileAnalytics> analytics = EventsFileAnalytics::Open(path, error);
  if (!analytics) return false;
  const size_t players = records.empty() ? 0 : records.front().size();
  for (size_t p = 0; p < players; ++p) {
    MemoryStore device;  // each player's own level counter
    AnalyticsHelper::UseStore(&device);
    for (size_t l = 0; l < records.size(); ++l) {
      const PlayerOnLevel& r = records[l][p];
      for (int a = 1; a <= r.attempts; ++a) {
        AnalyticsHelper::StartLevel();
        if (r.passed && a == r.attempts) {
          AnalyticsHelper::CompleteLevel();
        } else {
          AnalyticsHelper::FailLevel();
        }
      }
      if (!r.passed) break;
    }
    AnalyticsHelper::UseStore(nullptr);
  }
  analytics->file().Flush();
  return true;
}
