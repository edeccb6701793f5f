// The level writer: every level it writes reads back as the same level, field for field.
#include "content/level_writer.h"

#include <gtest/gtest.h>

#include "content/level_folder.h"
#include "content/level_reader.h"
#include "tests/content/level_fixture.h"

namespace {

// Sends levels through LevelText and back through ReadLevel, then compares the two with this
// helper. Numbers are compared exactly, with no tolerance, so the writer must print enough digits
// to restore each float. The file name is not compared, as it is handed to ReadLevel and not taken
// from the text. A failed size assert leaves only this helper, not the test that called it.
void ExpectSameLevel(const LevelData& a, const LevelData& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.note, b.note);
  EXPECT_EQ(a.losable, b.losable);
  EXPECT_EQ(a.startMoney, b.startMoney);
  EXPECT_EQ(a.width, b.width);
  // Only the first pair spells out its type; the braced pairs after it take the same one.
  for (auto [x, y] : {std::pair{a.colors.road, b.colors.road}, {a.colors.wall, b.colors.wall}, {a.colors.sky, b.colors.sky},
                      {a.colors.ground, b.colors.ground}, {a.colors.decoration, b.colors.decoration}}) {
    EXPECT_EQ(x, y);
  }
  EXPECT_EQ(a.balance.moneyAddVal, b.balance.moneyAddVal);
  EXPECT_EQ(a.balance.enemyMinusVal, b.balance.enemyMinusVal);
  EXPECT_EQ(a.balance.obstacleMinusVal, b.balance.obstacleMinusVal);
  EXPECT_EQ(a.balance.gateMinusVal, b.balance.gateMinusVal);
  EXPECT_EQ(a.balance.gateAddVal, b.balance.gateAddVal);
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    EXPECT_EQ(a.pieces[i].length, b.pieces[i].length);
    EXPECT_EQ(a.pieces[i].turn, b.pieces[i].turn);
  }
  // The loop indexes both lists by the first one's size, so unequal sizes must stop here.
  ASSERT_EQ(a.objects.size(), b.objects.size());
  for (size_t i = 0; i < a.objects.size(); ++i) {
    const LevelObject &p = a.objects[i], &q = b.objects[i];
    SCOPED_TRACE(testing::Message() << "objects[" << i << "]");
    EXPECT_EQ(p.kind, q.kind);
    EXPECT_EQ(p.distance, q.distance);
    EXPECT_EQ(p.offset, q.offset);
    EXPECT_EQ(p.count, q.count);
    EXPECT_EQ(p.step, q.step);
    EXPECT_EQ(p.green, q.green);
    EXPECT_EQ(p.width, q.width);
    // An absent patrolTo equals only another absent one, so a standing enemy written with a
    // patrolTo of 0 would fail.
    EXPECT_EQ(p.patrolTo, q.patrolTo);
    EXPECT_EQ(p.height, q.height);
  }
}

TEST(LevelWriter, EveryShippedLevelAndTheTestCourseReadBackAsTheyWere) {
  LevelList list = ReadLevelFolder(DefaultLevelFolder());
  ASSERT_TRUE(list.errors.empty()) << list.errors.front();
  std::string error;
  auto course = ReadLevel(kGoodLevel, kTestFile, error);
  ASSERT_TRUE(course) << error;
  // The test course joins the shipped levels, so its objects of each kind are covered whatever the
  // folder holds.
  list.levels.push_back(*course);
  for (const LevelData& level : list.levels) {
    SCOPED_TRACE(level.file);
    const std::string text = LevelText(level);
    const auto again = ReadLevel(text, level.file, error);
    ASSERT_TRUE(again) << error << "\n" << text;
    ExpectSameLevel(*again, level);
  }
}

TEST(LevelWriter, TextsAndUnusualValuesSurviveTheTrip) {
  std::string error;
  auto level = ReadLevel(kGoodLevel, kTestFile, error);
  ASSERT_TRUE(level) << error;
  // Quotes and backslashes must be escaped in the written JSON, or the text would not parse or
  // would read back changed.
  level->name = "Quote \" and \\ back";
  level->note = "\"quotes\", a back\\slash and \u00e9t\u00e9";
  level->losable = true;
  level->startMoney = 0.1f + 0.2f;  // not the float nearest 0.3: written so that it reads back the same
  // The last two digits are the alpha, 0x80 = 128 of 255; written with six digits only, it would
  // be lost.
  ASSERT_TRUE(Color::FromHex("#FF804080", level->colors.decoration));  // with an alpha
  const auto again = ReadLevel(LevelText(*level), kTestFile, error);
  ASSERT_TRUE(again) << error;
  ExpectSameLevel(*again, *level);
}

}  // namespace
