// The population file: the shipped one reads and is written back the same; a player's profile
// lies between the novice's and the expert's by its skill; skills follow the seed and stay in
// 0..1; retries teach; and every broken file gets one message naming the field.
#include "app/skill_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each broken file below is one edit of this text, and the expected profiles are worked out from
// its numbers, so a change here must be carried into both.
const std::string kGood = R"({"format": 1, "name": "Test players",
  "skill": {"mean": 0.5, "spread": 0.2},
  "novice": {"reactionSeconds": 1, "lookAhead": 4, "sideSpeed": 2, "steerGain": 3, "aimTolerance": 0.4,
    "aimWobble": 0.8, "speedNoise": 0.6, "overshootSeconds": 0.4, "driftPixels": 3, "lapsesPerMinute": 12,
    "lapseSeconds": 1.5, "greed": 0.6, "clearance": 0},
  "expert": {"reactionSeconds": 0.2, "lookAhead": 14, "sideSpeed": 6, "steerGain": 7, "aimTolerance": 0.1,
    "aimWobble": 0.1, "speedNoise": 0.1, "overshootSeconds": 0.1, "driftPixels": 1, "lapsesPerMinute": 2,
    "lapseSeconds": 0.5, "greed": 0.1, "clearance": 0.3},
  "learning": 0.05, "attempts": {"limit": 10, "quitAfterFail": 0.1}})";

// Changes the first match only. When `from` is absent the check fails and the text comes back
// unedited, so a case that no longer fits kGood shows up by name.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SkillProfileTest, TheShippedPopulationReadsAndIsWrittenBackTheSame) {
  std::string error;
  const auto shipped = ReadPopulationFile(DefaultPopulationFile(), error);
  ASSERT_TRUE(shipped) << error;
  const auto again = ReadPopulation(PopulationText(*shipped), "again.json", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(PopulationText(*again), PopulationText(*shipped));
  // Compared directly as well, since two equal texts alone would not show a value that was already
  // wrong when first written.
  EXPECT_EQ(again->name, shipped->name);
  EXPECT_EQ(again->attemptLimit, shipped->attemptLimit);
}

TEST(SkillProfileTest, AProfileLiesBetweenTheNovicesAndTheExpertsBySkill) {
  std::string error;
  const auto p = ReadPopulation(kGood, "good.json", error);
  ASSERT_TRUE(p) << error;
  EXPECT_DOUBLE_EQ(ProfileAt(*p, 0).reactionSeconds, 1.0);
  EXPECT_DOUBLE_EQ(ProfileAt(*p, 1).reactionSeconds, 0.2);
  // Halfway from 4 to 14 is 4 + 0.5 * 10 = 9; for clearance, a quarter of the way from 0 to 0.3 is
  // 0.075.
  EXPECT_DOUBLE_EQ(ProfileAt(*p, 0.5).lookAhead, 9.0);
  EXPECT_DOUBLE_EQ(ProfileAt(*p, 0.25).clearance, 0.075);
  EXPECT_DOUBLE_EQ(ProfileAt(*p, 7).greed, 0.1);  // beyond 1: the expert
  // Attempts count from 1, and the first has no learning added. The third adds 0.05 twice: 0.5
  // becomes 0.6, while 0.98 would reach 1.08 and is held at 1.
  EXPECT_DOUBLE_EQ(AttemptSkill(*p, 0.5, 1), 0.5);
  EXPECT_DOUBLE_EQ(AttemptSkill(*p, 0.5, 3), 0.6);
  EXPECT_DOUBLE_EQ(AttemptSkill(*p, 0.98, 3), 1.0);
}

TEST(SkillProfileTest, SkillsFollowTheSeedAndStayWithinZeroToOne) {
  std::string error;
  auto p = ReadPopulation(kGood, "good.json", error);
  ASSERT_TRUE(p) << error;
  double sum = 0;
  for (uint64_t player = 0; player < 2000; ++player) sum += PlayerSkill(*p, 5, player);
  // Seed and player numbers are fixed, so a rerun gives the same mean and the tolerance cannot
  // fail by chance.
  EXPECT_NEAR(sum / 2000, 0.5, 0.02);
  EXPECT_EQ(PlayerSkill(*p, 5, 17), PlayerSkill(*p, 5, 17));
  EXPECT_NE(PlayerSkill(*p, 5, 17), PlayerSkill(*p, 6, 17));
  // Set on the read population directly, without going through the reader. A spread of 1 around
  // 0.5 reaches beyond both ends, which puts the limits to the test.
  p->skillSpread = 1;
  for (uint64_t player = 0; player < 200; ++player) {
    const double s = PlayerSkill(*p, 5, player);
    EXPECT_TRUE(s >= 0 && s <= 1) << s;
  }
}

TEST(SkillProfileTest, ABrokenFileGetsOneMessageNamingTheField) {
  // A message is the file name passed in, the dotted path of the field, then the reason; a text
  // that fails as a whole has no path. The edits rely on values that differ between the two ends:
  // "lookAhead": 14 occurs only in the expert, "reactionSeconds": 1 only in the novice.
  const struct {
    std::string text, message;
  } cases[] = {
      {"not json", "bad.json: not valid JSON"},
      {"[1]", "bad.json: expected a JSON object, got a list"},
      {Replace(kGood, R"("format": 1)", R"("format": 2)"), "bad.json: format: 2 is above 1"},
      {Replace(kGood, R"("name": "Test players",)", ""), "bad.json: name: missing"},
      {Replace(kGood, R"("reactionSeconds": 1,)", R"("reactionSeconds": -1,)"),
       "bad.json: novice.reactionSeconds: -1 is below 0"},
      {Replace(kGood, R"("lookAhead": 14,)", R"("lookAhead": "far",)"),
       "bad.json: expert.lookAhead: expected a number from 2 to 40, got a text"},
      {Replace(kGood, R"("clearance": 0},)", R"("clearance": 0, "luck": 1},)"), "bad.json: novice.luck: not a field of this file"},
      {Replace(kGood, R"("mean": 0.5)", R"("mean": 1.5)"), "bad.json: skill.mean: 1.5 is above 1"},
      {Replace(kGood, R"("limit": 10)", R"("limit": 2.5)"),
       "bad.json: attempts.limit: expected a whole number from 1 to 100, got a number"},
      {Replace(kGood, R"("learning": 0.05,)", R"("learning": 0.05, "lerning": 1,)"), "bad.json: lerning: not a field of this file"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left from the one before cannot pass for this one's. The
    // whole text is compared, so a second complaint added to it would fail too.
    std::string error;
    EXPECT_FALSE(ReadPopulation(c.text, "bad.json", error));
    EXPECT_EQ(error, c.message);
  }
}

TEST(SkillProfileTest, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(ReadPopulationFile("/nonexistent/players.json", error));
  // The path stands in the message just as it was passed in, with no field after it, because
  // nothing was read.
  EXPECT_EQ(error, "/nonexistent/players.json: does not exist");
}

}  // namespace
