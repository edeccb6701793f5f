// The level generator: the same seed gives the same files; every level it designs keeps the
// level rules, runs 30 to 60 s and takes the theme of its number; the harshness moves the
// balance values only, each towards harder, and with the real players never lets more through;
// a candidate that fails, or that leaves its players broke, is designed again and never kept; the
// search ends near the target; and a file that exists is never overwritten.
#include "app/difficulty/level_generator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/difficulty/difficulty_estimate.h"
#include "app/difficulty/level_design.h"
#include "content/level_folder.h"
#include "content/level_reader.h"
#include "content/level_rules.h"
#include "content/level_writer.h"

namespace {

namespace fs = std::filesystem;

// Stand-in players: the more hazards along the road and the dearer their hits against the
// money, the fewer of them pass.
double ModelPassRate(const LevelData& level) {
  int hazards = 0;
  for (const LevelObject& o : level.objects) hazards += CanLose(o.kind) || o.kind == LevelObjectKind::Casino;
  const LevelBalance& b = level.balance;
  const double hit = -(b.enemyMinusVal + b.obstacleMinusVal + b.gateMinusVal) / 3;
  const double perHundred = hazards * 100.0 / level.RoadLength();
  return std::clamp(1.2 - 0.06 * perHundred - 3 * (hit - 0.14) - 4 * (0.05 - b.moneyAddVal) + (level.startMoney - 0.22),
                    0.0, 1.0);
}

// All the money a player can have: the start and every money item.
double MoneyWorth(const LevelData& level) {
  int items = 0;
  for (const LevelObject& o : level.objects) items += o.kind == LevelObjectKind::Money ? o.count : 0;
  return level.startMoney + items * level.balance.moneyAddVal;
}

// And the richer the level, the fewer of them end Hobo and the more Rich.
Verdict ModelJudge(const LevelData& level, const std::string&, double, double) {
  Verdict v;
  v.passRate = ModelPassRate(level);
  v.seconds = 45;
  v.hoboShare = std::clamp(1.4 - MoneyWorth(level), 0.0, 1.0);
  v.wealthyShare = std::clamp(MoneyWorth(level) - 1.0, 0.0, 1.0);
  return v;
}

// The level's text without its balance values and start money: its road and objects.
std::string CourseOf(LevelData level) {
  level.balance = LevelBalance{};
  level.startMoney = 0;
  return LevelText(level);
}

class LevelGeneratorTest : public testing::Test {
 protected:
  LevelGeneratorTest()
      : dir(testing::TempDir() + "level_generator_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name()) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~LevelGeneratorTest() override { fs::remove_all(dir); }

  GenerateRequest Request(int count, uint64_t seed) {
    GenerateRequest r;
    r.count = count;
    r.first = 17;
    r.seed = seed;
    r.folder = dir;
    std::string error;
    r.target = *ReadDifficultyTargetFile(DefaultTargetFile(), error);
    return r;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string dir;
};

TEST_F(LevelGeneratorTest, TheSameSeedGivesTheSameLevelsAndAnotherSeedOthers) {
  std::string error;
  const auto a = GenerateLevels(Request(8, 5), ModelJudge, error);
  ASSERT_EQ(error, "");
  const auto b = GenerateLevels(Request(8, 5), ModelJudge, error);
  const auto c = GenerateLevels(Request(8, 6), ModelJudge, error);
  ASSERT_EQ(a.size(), 8u);
  ASSERT_EQ(b.size(), 8u);
  ASSERT_EQ(c.size(), 8u);
  int differ = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].text, b[i].text) << a[i].file;
    differ += a[i].text != c[i].text;
  }
  EXPECT_EQ(differ, 8);
  // A level does not depend on the levels before it: a run from 21 on makes the same 21.
  GenerateRequest later = Request(2, 5);
  later.first = 21;
  const auto d = GenerateLevels(later, ModelJudge, error);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].text, a[4].text);
}

// Whatever the number, difficulty, harshness and seed, a design keeps the level rules, can be
// lost and is 30 to 60 s of running long; the themes take turns by number.
TEST_F(LevelGeneratorTest, EveryDesignKeepsTheLevelRulesAndTheThemesTakeTurns) {
  const size_t themes = LevelThemes().size();
  ASSERT_GE(themes, 4u);
  for (int number = 17; number < 77; ++number) {
    std::set<std::string> around;  // the themes of this number and the ones after it
    for (size_t k = 0; k < themes; ++k) around.insert(ThemeOf(number + static_cast<int>(k)).name);
    EXPECT_EQ(around.size(), themes) << "level " << number;
    for (float d : {0.0f, 0.35f, 0.7f, 1.0f}) {
      DesignBrief brief;
      brief.number = number;
      brief.difficulty = d;
      brief.harshness = 1 - d;
      brief.rest = number % 3 == 0;
      brief.seed = static_cast<uint64_t>(number) * 7919 + static_cast<uint64_t>(d * 100);
      const LevelData level = DesignLevel(brief);
      std::string error;
      const auto read = ReadLevel(LevelText(level), "generated.json", error);
      ASSERT_TRUE(read) << "level " << number << ", difficulty " << d << ": " << error;
      EXPECT_TRUE(read->losable);
      // The runner runs 5 units a second.
      EXPECT_GE(read->RoadLength(), 30 * 5.0f);
      EXPECT_LE(read->RoadLength(), 60 * 5.0f);
      Color themeSky;
      ASSERT_TRUE(Color::FromHex(ThemeOf(number).colors[2], themeSky));
      EXPECT_TRUE(read->colors.sky == themeSky) << "level " << number << " has the colours of its theme";
    }
  }
}

// What the search counts on: the harshness leaves the road and every object where they are and
// moves every balance value towards harder (or leaves it), never back.
TEST_F(LevelGeneratorTest, TheHarshnessMovesTheBalanceOnlyAndEveryValueTowardsHarder) {
  int changed = 0;
  for (int number = 17; number < 41; ++number) {
    DesignBrief brief;
    brief.number = number;
    brief.difficulty = static_cast<float>(number % 5) / 4;
    brief.seed = static_cast<uint64_t>(number) * 31;
    brief.harshness = 0;
    LevelData last = DesignLevel(brief);
    for (float h = 0.1f; h <= 1.0f; h += 0.1f) {
      brief.harshness = h;
      const LevelData next = DesignLevel(brief);
      SCOPED_TRACE("level " + std::to_string(number) + ", harshness " + std::to_string(h));
      EXPECT_EQ(CourseOf(next), CourseOf(last));
      EXPECT_LE(next.balance.moneyAddVal, last.balance.moneyAddVal);
      EXPECT_LE(next.balance.gateAddVal, last.balance.gateAddVal);
      EXPECT_LE(next.balance.enemyMinusVal, last.balance.enemyMinusVal);
      EXPECT_LE(next.balance.obstacleMinusVal, last.balance.obstacleMinusVal);
      EXPECT_LE(next.balance.gateMinusVal, last.balance.gateMinusVal);
      EXPECT_LE(next.startMoney, last.startMoney);
      // However harsh, the money keeps about what the sparest hand-made level holds.
      EXPECT_GE(MoneyWorth(next) - next.startMoney, 0.9 - 1e-6);
      changed += LevelText(next) != LevelText(last);
      last = next;
    }
  }
  EXPECT_GT(changed, 24 * 5) << "most steps of 0.1 change some value";
}

// And the simulated players steer the same whatever the balance values, so a harsher balance
// never lets through on the first attempt a player who failed on the gentler one.
TEST_F(LevelGeneratorTest, WithTheRealPlayersAHarsherBalanceNeverLetsMoreThrough) {
  std::string error;
  const std::optional<Population> population = ReadPopulationFile(DefaultPopulationFile(), error);
  ASSERT_TRUE(population) << error;
  Population firstOnly = *population;
  firstOnly.attemptLimit = 1;
  DesignBrief brief;
  brief.number = 20;
  brief.difficulty = 0.8f;
  brief.seed = 12;
  brief.harshness = 0;
  const LevelData gentle = DesignLevel(brief);
  brief.harshness = 1;
  const LevelData harsh = DesignLevel(brief);
  int gentlePassed = 0, harshPassed = 0;
  for (uint64_t player = 0; player < 24; ++player) {
    const PlayerOnLevel a = PlayLevelAtSkill(gentle, firstOnly, 0.3, player * 1000);
    const PlayerOnLevel b = PlayLevelAtSkill(harsh, firstOnly, 0.3, player * 1000);
    const bool aFirst = a.passed, bFirst = b.passed;
    EXPECT_TRUE(aFirst || !bFirst) << "player " << player;
    gentlePassed += aFirst;
    harshPassed += bFirst;
  }
  EXPECT_GT(gentlePassed, harshPassed + 3) << "the harshness matters on this course";
  EXPECT_GT(harshPassed, 0);
}

TEST_F(LevelGeneratorTest, HarderMeansFewerPassAndTheBalanceVariesByLevel) {
  std::set<float> enemyHits;
  double easy = 0, hard = 0;
  for (int number = 17; number < 37; ++number) {
    DesignBrief brief;
    brief.number = number;
    brief.seed = 3;
    brief.difficulty = 0.1f;
    const LevelData gentle = DesignLevel(brief);
    brief.difficulty = 0.9f;
    const LevelData tough = DesignLevel(brief);
    easy += ModelPassRate(gentle);
    hard += ModelPassRate(tough);
    EXPECT_GE(gentle.width, tough.width);
    EXPECT_LT(tough.balance.enemyMinusVal, gentle.balance.enemyMinusVal);
    enemyHits.insert(tough.balance.enemyMinusVal);
  }
  EXPECT_GT(easy, hard + 20 * 0.2);
  EXPECT_GE(enemyHits.size(), 3u);
}

// A candidate the judge turns down is never the one kept: the next one differs. A course the
// play pilot cannot win is left at once (its balance cannot mend it); one the reckless pilot
// wins is made harsher.
TEST_F(LevelGeneratorTest, AFailedCandidateIsDesignedAgainAndNeverKept) {
  std::set<std::string> refused;
  std::set<std::string> refusedCourses;
  int judged = 0;
  const Judge refuseSome = [&](const LevelData& level, const std::string& file, double low, double high) {
    Verdict v = ModelJudge(level, file, low, high);
    ++judged;
    if (judged % 3 == 1) {
      v.fault = Verdict::Fault::Course;
      v.failure = "the play pilot did not win (lost)";
      refusedCourses.insert(CourseOf(level));
    } else if (judged % 3 == 2) {
      v.fault = Verdict::Fault::Reckless;
      v.failure = "the reckless pilot did not lose";
    }
    if (!v.failure.empty()) refused.insert(LevelText(level));
    return v;
  };
  std::string error;
  GenerateRequest request = Request(4, 9);
  request.tolerance = 0.2;  // about the candidates turned down, not about the aim
  const auto made = GenerateLevels(request, refuseSome, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(made.size(), 4u);
  for (const GeneratedLevel& g : made) {
    EXPECT_GE(g.candidates, 2) << g.file;
    EXPECT_GE(g.courses, 2) << g.file;
    LevelData withoutNote = g.level;
    withoutNote.note.clear();
    EXPECT_EQ(refused.count(LevelText(withoutNote)), 0u) << g.file;
    EXPECT_EQ(refusedCourses.count(CourseOf(g.level)), 0u) << g.file;
  }
  // A level no candidate makes stops the run there, with the levels before it.
  int calls = 0;
  const Judge notAfter17 = [&calls](const LevelData& level, const std::string& file, double low, double high) {
    if (file != "18.json") return ModelJudge(level, file, low, high);
    ++calls;
    Verdict v;
    v.fault = Verdict::Fault::Course;
    v.failure = "the play pilot did not win (lost)";
    return v;
  };
  GenerateRequest r = Request(3, 9);
  r.maxCandidates = 5;
  const auto some = GenerateLevels(r, notAfter17, error);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].number, 17);
  EXPECT_EQ(calls, 5);
  EXPECT_NE(error.find("18.json: no candidate passed in 5 tries"), std::string::npos) << error;
}

// A candidate in the band that leaves too many Hobo or too few Rich is never kept: the search
// goes on to a harder course with a gentler balance until one keeps the wealth rule.
TEST_F(LevelGeneratorTest, ACandidateThatLeavesItsPlayersBrokeIsNeverKept) {
  std::set<std::string> stingy;
  int inBand = 0;
  const auto judgeAndNote = [&](const GenerateRequest& request) {
    return [&stingy, &inBand, &request](const LevelData& level, const std::string& file, double low, double high) {
      const Verdict v = ModelJudge(level, file, low, high);
      if (v.passRate < low || v.passRate > high) return v;
      ++inBand;
      if (v.hoboShare > request.maxHoboShare || v.wealthyShare < request.minWealthyShare) {
        stingy.insert(LevelText(level));
      }
      return v;
    };
  };
  std::string error;
  GenerateRequest request = Request(6, 3);
  request.maxHoboShare = 0.05;
  request.minWealthyShare = 0.45;
  const auto made = GenerateLevels(request, judgeAndNote(request), error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(made.size(), 6u);
  EXPECT_GT(stingy.size(), 0u) << "some candidates in the band broke the rule";
  for (const GeneratedLevel& g : made) {
    EXPECT_LE(g.verdict.hoboShare, request.maxHoboShare) << g.file;
    EXPECT_GE(g.verdict.wealthyShare, request.minWealthyShare) << g.file;
    EXPECT_NEAR(ModelJudge(g.level, "", 0, 1).wealthyShare, g.verdict.wealthyShare, 1e-9) << g.file;
    LevelData withoutNote = g.level;
    withoutNote.note.clear();
    EXPECT_EQ(stingy.count(LevelText(withoutNote)), 0u) << g.file;
    EXPECT_NE(g.level.note.find("Rich or Millionaire"), std::string::npos) << g.level.note;
  }
  // A rule no candidate can keep makes no level, whatever its pass rate.
  GenerateRequest never = Request(1, 3);
  never.maxHoboShare = -1;
  never.maxCandidates = 8;
  inBand = 0;
  const auto none = GenerateLevels(never, judgeAndNote(never), error);
  EXPECT_TRUE(none.empty());
  EXPECT_GT(inBand, 0) << "candidates in the band were turned down";
  EXPECT_NE(error.find("17.json: no candidate passed in 8 tries"), std::string::npos) << error;
}

TEST_F(LevelGeneratorTest, ThePassRateEndsNearTheTargetOfEachLevel) {
  std::string error;
  GenerateRequest request = Request(20, 2);
  const auto made = GenerateLevels(request, ModelJudge, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(made.size(), 20u);
  for (const GeneratedLevel& g : made) {
    EXPECT_NEAR(g.verdict.passRate, g.band.rate, request.tolerance + 1e-9) << g.file;
    EXPECT_NEAR(ModelPassRate(g.level), g.verdict.passRate, 1e-9) << g.file << ": the level kept is the one judged";
    EXPECT_GE(g.verdict.passRate, g.band.low) << g.file;
    EXPECT_LE(g.verdict.passRate, g.band.high) << g.file;
    EXPECT_EQ(g.band.rest, IsRestLevel(request.target, g.number)) << g.file;
    EXPECT_TRUE(IsGeneratedNote(g.level.note)) << g.level.note;
  }
}

TEST_F(LevelGeneratorTest, AFileThatExistsIsNeverOverwritten) {
  std::string error;
  const auto made = GenerateLevels(Request(3, 4), ModelJudge, error);
  ASSERT_EQ(made.size(), 3u) << error;
  const std::string authored = Read(DefaultLevelFolder() + "/16.json");
  std::ofstream(dir + "/18.json", std::ios::binary) << authored;
  EXPECT_NE(RefusalToWrite(dir, 17, 3).find("18.json: exists; the generator never overwrites a file"),
            std::string::npos);
  EXPECT_EQ(RefusalToWrite(dir, 19, 3), "") << "the files after it are free";
  EXPECT_NE(RefusalToWrite(dir + "/none", 17, 1).find("not a folder"), std::string::npos);
  // Nor is one written meanwhile, after the check: an authored file, or the generator's own.
  EXPECT_FALSE(WriteGeneratedLevel(made[1], error));
  EXPECT_NE(error.find("18.json: cannot be written"), std::string::npos) << error;
  EXPECT_EQ(Read(dir + "/18.json"), authored);
  ASSERT_TRUE(WriteGeneratedLevel(made[0], error)) << error;
  EXPECT_NE(RefusalToWrite(dir, 17, 1), "");
  std::ofstream(dir + "/19.json", std::ios::binary) << "not a level";
  EXPECT_FALSE(WriteGeneratedLevel(made[2], error));
  EXPECT_EQ(Read(dir + "/19.json"), "not a level");
  EXPECT_FALSE(WriteGeneratedLevel(made[0], error));
  EXPECT_EQ(Read(dir + "/17.json"), made[0].text);
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(LevelGeneratorTest, WrittenFilesReadBackAsTheLevelsMade) {
  std::string error;
  const auto made = GenerateLevels(Request(3, 4), ModelJudge, error);
  ASSERT_EQ(made.size(), 3u) << error;
  for (const GeneratedLevel& g : made) ASSERT_TRUE(WriteGeneratedLevel(g, error)) << error;
  const LevelList list = ReadLevelFolder(dir);
  ASSERT_TRUE(list.errors.empty()) << list.errors.front();
  ASSERT_EQ(list.levels.size(), 3u);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(Read(made[i].file), made[i].text);
    EXPECT_EQ(LevelText(list.levels[i]), made[i].text);
    EXPECT_EQ(list.levels[i].name, made[i].level.name);
  }
  EXPECT_EQ(fs::path(list.levels[2].file).filename(), "19.json");
  EXPECT_NE(made[0].level.name, made[1].level.name);
}

}  // namespace
