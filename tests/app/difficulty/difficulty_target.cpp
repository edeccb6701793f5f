// The target band: rates between the points and flat beyond them, rest levels higher, the band
// clamped to 0..1; the file's errors; and the flags of a curve: outside the band, a spike or a
// dip against the neighbours (a planned rest level is none), and nothing a small population has
// not measured.
#include "app/difficulty/difficulty_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kTarget = R"({"format": 1, "passRate": [{"level": 1, "rate": 0.95}, {"level": 11, "rate": 0.75}],
  "bandWidth": 0.2, "rest": {"first": 5, "every": 5, "easier": 0.1}, "spike": 0.15})";

DifficultyTarget Target() {
  std::string error;
  auto t = ReadDifficultyTarget(kTarget, "target.json", error);
  EXPECT_TRUE(t) << error;
  return t ? *t : DifficultyTarget{};
}

TEST(DifficultyTargetTest, TheBandFollowsThePointsWithRestLevelsHigher) {
  const DifficultyTarget t = Target();
  EXPECT_NEAR(BandAt(t, 1).rate, 0.95, 1e-12);
  EXPECT_NEAR(BandAt(t, 6).rate, 0.85, 1e-12);
  EXPECT_NEAR(BandAt(t, 11).rate, 0.75, 1e-12);
  EXPECT_NEAR(BandAt(t, 41).rate, 0.75, 1e-12);
  EXPECT_NEAR(BandAt(t, 40).rate, 0.85, 1e-12);  // a rest level
  EXPECT_NEAR(BandAt(t, 6).low, 0.75, 1e-12);
  EXPECT_NEAR(BandAt(t, 6).high, 0.95, 1e-12);
  EXPECT_TRUE(BandAt(t, 10).rest);
  EXPECT_FALSE(BandAt(t, 11).rest);
  EXPECT_NEAR(BandAt(t, 5).rate, 0.97, 1e-12);  // 0.87 + 0.1
  EXPECT_NEAR(BandAt(t, 5).high, 1.0, 1e-12);
  EXPECT_FALSE(IsRestLevel(t, 4));
  EXPECT_TRUE(IsRestLevel(t, 15));
}

TEST(DifficultyTargetTest, TheShippedTargetReads) {
  std::string error;
  const auto t = ReadDifficultyTargetFile(DefaultTargetFile(), error);
  ASSERT_TRUE(t) << error;
  EXPECT_GT(BandAt(*t, 1).rate, 0.9);
}

TEST(DifficultyTargetTest, ABrokenFileGetsOneMessageNamingTheField) {
  const struct {
    std::string text, message;
  } cases[] = {
      {R"({"format": 1, "passRate": [], "bandWidth": 0.2, "spike": 0.1})", "t.json: passRate: needs at least one point"},
      {R"({"format": 1, "passRate": [{"level": 3, "rate": 0.9}, {"level": 2, "rate": 0.8}], "bandWidth": 0.2,
          "spike": 0.1})",
       "t.json: passRate[1].level: 2 does not follow 3"},
      {R"({"format": 1, "passRate": [{"level": 1, "rate": 1.2}], "bandWidth": 0.2, "spike": 0.1})",
       "t.json: passRate[0].rate: 1.2 is above 1"},
      {R"({"format": 1, "passRate": [{"level": 1, "rate": 0.9}], "spike": 0.1})", "t.json: bandWidth: missing"},
      {R"({"format": 1, "passRate": [{"level": 1, "rate": 0.9}], "bandWidth": 0.2, "spike": 0.1,
          "rest": {"first": 5, "easier": 0.1}})",
       "t.json: rest.every: missing"},
      {R"({"format": 1, "passRate": [{"level": 1, "rate": 0.9}], "bandWidth": 0.2, "spike": 0.1, "band": 1})",
       "t.json: band: not a field of this file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadDifficultyTarget(c.text, "t.json", error));
    EXPECT_EQ(error, c.message);
  }
}

// A curve of 1000 players a level with these first-attempt rates, from level 1 on.
std::vector<CurvePoint> Curve(const std::vector<double>& rates, long long players = 1000) {
  std::vector<CurvePoint> points;
  for (size_t i = 0; i < rates.size(); ++i) {
    points.push_back({static_cast<int>(i) + 1, static_cast<long long>(rates[i] * static_cast<double>(players) + 0.5),
                      players, "level " + std::to_string(i + 1)});
  }
  return points;
}

std::vector<std::string> Flags(const std::vector<DifficultyFlag>& flags) {
  std::vector<std::string> out;
  for (const DifficultyFlag& f : flags) out.push_back(std::to_string(f.row + 1) + " " + FlagKindName(f.kind));
  return out;
}

TEST(DifficultyTargetTest, ACurveOnTargetHasNoFlagsAndARestLevelIsNoDip) {
  const DifficultyTarget t = Target();
  // On target, level 5 (a rest level) easier as planned.
  EXPECT_EQ(Flags(FlagCurve(t, Curve({0.95, 0.93, 0.91, 0.89, 0.97, 0.85, 0.83}))), std::vector<std::string>{});
}

TEST(DifficultyTargetTest, ASpikeADipAndLevelsOutsideTheBandAreFlagged) {
  const DifficultyTarget t = Target();
  // Level 3 far harder than its neighbours and below its band; level 6 at the top of its band but
  // easier than both its neighbours against the target. The neighbours of a spike are no dips.
  const auto flags = FlagCurve(t, Curve({0.95, 0.93, 0.55, 0.89, 0.88, 0.95, 0.74, 0.72}));
  EXPECT_EQ(Flags(flags), (std::vector<std::string>{"3 below band", "3 spike", "6 dip"}));
  EXPECT_EQ(flags.front().message,
            "level 3: first-attempt pass rate 0.55 (0.52-0.58) is below the band 0.81-1.00 of level 3");
  EXPECT_EQ(flags.back().message, "level 6: a dip, at least 0.16 easier than its neighbours against the target");
  // Level 7 alone, above its band 0.73-0.93.
  const auto above = FlagCurve(t, {{7, 990, 1000, "level 7"}});
  EXPECT_EQ(Flags(above), std::vector<std::string>{"1 above band"});
}

TEST(DifficultyTargetTest, ASmallPopulationFlagsOnlyWhatItHasMeasured) {
  const DifficultyTarget t = Target();
  // 0.75 on level 3 is below its band 0.81-1.00, but 20 players cannot tell it from 0.85.
  EXPECT_EQ(Flags(FlagCurve(t, Curve({0.95, 0.95, 0.75, 0.9}, 20))), std::vector<std::string>{});
  EXPECT_EQ(Flags(FlagCurve(t, Curve({0.95, 0.95, 0.75, 0.9}, 2000))), std::vector<std::string>{"3 below band"});
}

TEST(DifficultyTargetTest, TheIntervalOfARateHoldsIt) {
  const RateInterval all = IntervalOf(20, 20), none = IntervalOf(0, 20), half = IntervalOf(500, 1000);
  EXPECT_EQ(all.high, 1.0);
  EXPECT_GT(all.low, 0.8);
  EXPECT_EQ(none.low, 0.0);
  EXPECT_NEAR(half.low, 0.469, 0.001);
  EXPECT_NEAR(half.high, 0.531, 0.001);
}

}  // namespace
