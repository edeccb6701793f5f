// The calibration: a measured response rises with skill, the funnel follows the players who are
// left (a level after a hard one is met by the better players), the fit finds the skill mean and
// spread that made the counts, and a run's players' events read back as the counts they made.
#include "app/difficulty/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

TEST(CalibrationTest, TheFitFindsTheSkillThatMadeTheCounts) {
  const std::vector<Response> levels = {Logistic(0.1), Logistic(0.3), Logistic(0.25), Logistic(0.45), Logistic(0.4),
                                        Logistic(0.6), Logistic(0.5), Logistic(0.7)};
  for (const auto& [mean, spread] : std::vector<std::pair<double, double>>{{0.3, 0.15}, {0.55, 0.25}}) {
    const std::vector<double> rates = FunnelPassRates(Players(mean, spread), levels, 8);
    Observations observed;
    for (int n = 1; n <= 8; ++n) {
      const long long attempts = 20000;
      const long long completions = std::llround(rates[static_cast<size_t>(n - 1)] * attempts);
      observed.levels.push_back({n, completions, attempts - completions});
    }
    const SkillFit fit = FitSkill(Players(0.5, 0.2), levels, observed);
    EXPECT_NEAR(fit.mean, mean, 0.01);
    EXPECT_NEAR(fit.spread, spread, 0.01);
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
}

TEST(CalibrationTest, AnEventsFileThatCannotBeReadIsNamed) {
  Observations observed;
  std::string error;
  EXPECT_FALSE(ReadObservations({"/nonexistent/events.jsonl"}, observed, error));
  EXPECT_EQ(error, "/nonexistent/events.jsonl: does not exist");
}

}  // namespace
