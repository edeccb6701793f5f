// The calibration: a measured response rises with skill, the funnel follows the players who are
// left (a level after a hard one is met by the better players), the fit finds the skill mean and
// spread that made the counts, and a run's players' events read back as the counts they made.
#include "app/difficulty/calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/pilot_random.h"
#include "platform/log/log.h"

namespace {

// A level passed at skill s with the chance 1 / (1 + exp(-(s - hardness) * 12)).
Response Logistic(double hardness) {
  Response r;
  for (int i = 0; i <= kResponseSteps; ++i) {
    const double s = static_cast<double>(i) / kResponseSteps;
    r.push_back(1 / (1 + std::exp(-(s - hardness) * 12)));
  }
  return r;
}

Population Players(double mean, double spread) {
  Population p;
  p.skillMean = mean;
  p.skillSpread = spread;
  p.learning = 0.05;
  p.attemptLimit = 10;
  p.quitAfterFail = 0.1;
  return p;
}

TEST(CalibrationTest, AMeasuredResponseIsMadeToRise) {
  Response r = {0.1, 0.3, 0.2, 0.5, 0.4, 0.4, 0.9};
  MakeRising(r);
  const Response expected = {0.1, 0.25, 0.25, 0.4333333333333333, 0.4333333333333333, 0.4333333333333333, 0.9};
  ASSERT_EQ(r.size(), expected.size());
  for (size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], expected[i], 1e-12) << i;
  EXPECT_NEAR(PassChanceAt({0, 1}, 0.25), 0.25, 1e-12);
  EXPECT_NEAR(PassChanceAt({0, 0.5, 1}, 0.75), 0.75, 1e-12);
  EXPECT_EQ(PassChanceAt({0, 0.5, 1}, 3), 1);
}

TEST(CalibrationTest, TheFunnelCountsOnlyThePlayersWhoAreLeft) {
  // One attempt each, no learning: a level everybody passes half the time has the rate one half;
  // after a level only the better half passes, a level whose chance is the skill itself is met by
  // the better half only.
  Population p = Players(0.5, 0.2);
  p.attemptLimit = 1;
  p.learning = 0;
  Response half(kResponseSteps + 1, 0.5), sieve, skill;
  for (int i = 0; i <= kResponseSteps; ++i) {
    const double s = static_cast<double>(i) / kResponseSteps;
    sieve.push_back(s >= 0.5 ? 1 : 0);
    skill.push_back(s);
  }
  const std::vector<double> rates = FunnelPassRates(p, {half, sieve, skill}, 3);
  EXPECT_NEAR(rates[0], 0.5, 1e-9);
  EXPECT_NEAR(rates[2], 0.66, 0.02);  // the mean skill of the better half
  const std::vector<double> unsieved = FunnelPassRates(p, {half, skill}, 2);
  EXPECT_NEAR(unsieved[1], 0.5, 0.01);
}

// The events `players` players of `population` would make on `levels`, each following them in
// order until it gives one up: their ways, and the counts per level.
Observations PlayersOf(const Population& population, const std::vector<Response>& levels, int players, uint64_t seed) {
  PilotRandom random(seed);
  std::map<std::vector<LevelGo>, long long> ways;
  Observations o;
  for (size_t n = 0; n < levels.size(); ++n) o.levels.push_back({static_cast<int>(n) + 1, 0, 0});
  for (int p = 0; p < players; ++p) {
    const double skill = std::clamp(population.skillMean + population.skillSpread * random.Gaussian(), 0.0, 1.0);
    std::vector<LevelGo> way;
    for (size_t n = 0; n < levels.size(); ++n) {
      LevelGo go{static_cast<int>(n) + 1, 0, false};
      for (int k = 1; k <= population.attemptLimit && !go.passed; ++k) {
        go.passed = random.Chance(PassChanceAt(levels[n], AttemptSkill(population, skill, k)));
        if (!go.passed) {
          ++go.failures;
          if (random.Chance(population.quitAfterFail)) break;
        }
      }
      o.levels[n].completions += go.passed;
      o.levels[n].failures += go.failures;
      way.push_back(go);
      if (!go.passed) break;
    }
    ++ways[way];
  }
  for (const auto& [goes, count] : ways) o.paths.push_back({goes, count});
  o.players = players;
  return o;
}

TEST(CalibrationTest, TheFitFindsTheSkillThatMadeThePlayersWays) {
  const std::vector<Response> levels = {Logistic(0.1), Logistic(0.3), Logistic(0.25), Logistic(0.45), Logistic(0.4),
                                        Logistic(0.6), Logistic(0.5), Logistic(0.7)};
  for (const auto& [mean, spread] : std::vector<std::pair<double, double>>{{0.3, 0.15}, {0.55, 0.25}, {0.2, 0.05}}) {
    const Observations observed = PlayersOf(Players(mean, spread), levels, 4000, 7);
    const SkillFit fit = FitSkill(Players(0.5, 0.2), levels, observed);
    EXPECT_NEAR(fit.mean, mean, 0.02) << mean << "," << spread;
    EXPECT_NEAR(fit.spread, spread, 0.02) << mean << "," << spread;
    // The standard errors say how far off a fit of this many players may be.
    EXPECT_GT(fit.meanError, 0.001);
    EXPECT_LT(fit.meanError, 0.01);
    EXPECT_GT(fit.spreadError, 0.001);
    EXPECT_LT(fit.spreadError, 0.01);
  }
}

TEST(CalibrationTest, ThePlayersWaysTellTheSpreadThatThePassRatesAloneCannot) {
  // Levels that the better players all pass: only the weaker players' failures speak, and the
  // pass rates per level fit a lower mean with a narrower spread nearly as well as the truth.
  // Who failed which attempts (a weak player fails level after level) tells them apart, for
  // every population and seed here, from 400 players.
  const std::vector<Response> levels = {Logistic(0.05), Logistic(0.1),  Logistic(0.15), Logistic(0.1),
                                        Logistic(0.2),  Logistic(0.05), Logistic(0.25), Logistic(0.2)};
  for (const auto& [mean, spread] : std::vector<std::pair<double, double>>{{0.3, 0.15}, {0.4, 0.1}, {0.25, 0.2}}) {
    for (const uint64_t seed : {1, 2, 3}) {
      const Observations observed = PlayersOf(Players(mean, spread), levels, 400, seed);
      const SkillFit fit = FitSkill(Players(0.5, 0.2), levels, observed);
      EXPECT_NEAR(fit.mean, mean, 0.05) << mean << "," << spread << " seed " << seed;
      EXPECT_NEAR(fit.spread, spread, 0.05) << mean << "," << spread << " seed " << seed;
    }
  }
}

TEST(CalibrationTest, ThePlayersEventsReadBackAsTheCountsTheyMade) {
  Log::Quiet();
  // Three players on three levels: one gives up the third, one the second, one passes them all.
  auto go = [](int attempts, bool passed) {
    PlayerOnLevel p;
    p.attempts = attempts;
    p.passed = passed;
    p.gaveUp = !passed;
    return p;
  };
  const std::vector<std::vector<PlayerOnLevel>> players = {
      {go(1, true), go(2, true), go(3, false)},
      {go(3, true), go(4, false), go(1, true)},  // the third level is never reached
      {go(1, true), go(1, true), go(1, true)},
  };
  std::vector<std::vector<PlayerOnLevel>> records(3);  // by level, then player
  for (const auto& player : players) {
    for (size_t l = 0; l < 3; ++l) records[l].push_back(player[l]);
  }
  const std::vector<ObservedLevel> counts = FunnelCounts(records);
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0].completions, 3);
  EXPECT_EQ(counts[0].failures, 2);
  EXPECT_EQ(counts[1].completions, 2);
  EXPECT_EQ(counts[1].failures, 1 + 4);
  EXPECT_EQ(counts[2].completions, 1);
  EXPECT_EQ(counts[2].failures, 3);

  const std::string path = (std::filesystem::path(testing::TempDir()) / "calibration_events.jsonl").string();
  std::string error;
  ASSERT_TRUE(WriteFunnelEvents(path, records, error)) << error;
  Observations observed;
  ASSERT_TRUE(ReadObservations({path, path}, observed, error)) << error;
  std::filesystem::remove(path);
  ASSERT_EQ(observed.levels.size(), 3u);
  for (size_t l = 0; l < 3; ++l) {
    EXPECT_EQ(observed.levels[l].number, static_cast<int>(l) + 1);
    EXPECT_EQ(observed.levels[l].completions, 2 * counts[l].completions);
    EXPECT_EQ(observed.levels[l].failures, 2 * counts[l].failures);
  }
  EXPECT_EQ(observed.unreadableLines, 0u);
  // The three players one after another in each file: six players, each way twice.
  EXPECT_EQ(observed.players, 6);
  const std::vector<PlayerPath> ways = {
      {{{1, 0, true}, {2, 0, true}, {3, 0, true}}, 2},
      {{{1, 0, true}, {2, 1, true}, {3, 3, false}}, 2},
      {{{1, 2, true}, {2, 4, false}}, 2},
  };
  ASSERT_EQ(observed.paths.size(), ways.size());
  for (size_t i = 0; i < ways.size(); ++i) {
    EXPECT_EQ(observed.paths[i].goes, ways[i].goes) << i;
    EXPECT_EQ(observed.paths[i].players, ways[i].players) << i;
  }
}

TEST(CalibrationTest, APlayerEndsWhereTheLevelCounterGoesBack) {
  // The events carry no player: a device's counter rises by one with each completion, so a
  // lower level, or a level the player passed, begins another player's way; so does each file.
  // A start without its end (the game closed in a run) is no attempt.
  struct Case {
    std::vector<std::string> files;  // per file, outcomes: "3+" a completion of Level_3, "3-" a failure
    std::vector<std::vector<LevelGo>> ways;
  };
  const std::vector<Case> cases = {
      {{"1- 1+ 2+ 3- 3-"}, {{{1, 1, true}, {2, 0, true}, {3, 2, false}}}},
      {{"1+ 2- 1+ 2+"}, {{{1, 0, true}, {2, 1, false}}, {{1, 0, true}, {2, 0, true}}}},
      {{"1+ 1+ 1-"}, {{{1, 0, true}}, {{1, 0, true}}, {{1, 1, false}}}},
      {{"1+ 2-", "2- 2+"}, {{{1, 0, true}, {2, 1, false}}, {{2, 1, true}}}},
      {{"1+ 2s 2+ 3s"}, {{{1, 0, true}, {2, 0, true}}}},
  };
  const std::string dir = testing::TempDir();
  for (size_t c = 0; c < cases.size(); ++c) {
    std::vector<std::string> paths;
    for (size_t f = 0; f < cases[c].files.size(); ++f) {
      paths.push_back((std::filesystem::path(dir) / ("ways_" + std::to_string(f) + ".jsonl")).string());
      std::ofstream out(paths.back());
      std::istringstream words(cases[c].files[f]);
      for (std::string w; words >> w;) {
        const char* status = w.back() == '+' ? "complete" : w.back() == '-' ? "fail" : "start";
        out << R"({"t":1,"sdk":"progression","status":")" << status << R"(","progression":["Game","Level_)"
            << w.substr(0, w.size() - 1) << "\"]}\n";
      }
    }
    Observations observed;
    std::string error;
    ASSERT_TRUE(ReadObservations(paths, observed, error)) << error;
    for (const std::string& p : paths) std::filesystem::remove(p);
    std::vector<std::vector<LevelGo>> ways;
    for (const PlayerPath& p : observed.paths) {
      for (long long i = 0; i < p.players; ++i) ways.push_back(p.goes);
    }
    std::vector<std::vector<LevelGo>> expected = cases[c].ways;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ways, expected) << "case " << c;
    EXPECT_EQ(observed.players, static_cast<long long>(expected.size())) << "case " << c;
  }
}

TEST(CalibrationTest, AnEventsFileThatCannotBeReadIsNamed) {
  Observations observed;
  std::string error;
  EXPECT_FALSE(ReadObservations({"/nonexistent/events.jsonl"}, observed, error));
  EXPECT_EQ(error, "/nonexistent/events.jsonl: does not exist");
}

}  // namespace
