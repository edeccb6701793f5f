// Reading level files: the fields of the format, and texts that are not level files at all
// (garbage, empty, deeply nested, huge numbers, far too big) giving one clean message.
#include "content/level_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/level_folder.h"
#include "tests/content/level_fixture.h"

namespace {

// Holds ReadLevel to both halves of its contract: a good text gives the expected fields, and a bad
// one gives no level and one exact message. Most tests start from kGoodLevel and change it as
// parsed JSON, while texts that need not parse at all go through this helper, which returns the
// error, or "" when the level was accepted. Expected messages are built as the file name, a colon
// and the rest, so the tables hold only the rest. ReadLevelFile is tried on real paths in a
// temporary folder, and the last test reads the example out of the README.
std::string Read(std::string_view text) {
  std::string error;
  if (ReadLevel(text, kTestFile, error)) return "";
  return error;
}

TEST(LevelReader, GoodLevelReadsEveryField) {
  std::string error;
  const auto level = ReadLevel(kGoodLevel, kTestFile, error);
  // Stops the test here on a refusal, since the lines below dereference the level; the reader's
  // message becomes the failure text.
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->file, kTestFile);
  EXPECT_EQ(level->name, "Test Course");
  EXPECT_TRUE(level->losable);
  EXPECT_FLOAT_EQ(level->width, 5.5f);
  EXPECT_FLOAT_EQ(level->RoadLength(), 200);
  ASSERT_EQ(level->pieces.size(), 3u);
  EXPECT_EQ(level->pieces[1].turn, TurnSide::Right);
  EXPECT_EQ(level->pieces[2].turn, TurnSide::Left);
  EXPECT_FLOAT_EQ(level->balance.obstacleMinusVal, -0.15f);
  // The first two hex digits are red, scaled from a byte to 0..1: "#8C8F94" gives 0x8C = 140, and
  // 140 / 255 is about 0.549.
  EXPECT_FLOAT_EQ(level->colors.road.r, 0x8C / 255.0f);
  // One object per entry in the file: a row such as the first entry, with count 3, stays a single
  // object that carries its count. The size is asserted because the checks below index up to 13.
  ASSERT_EQ(level->objects.size(), 14u);
  EXPECT_EQ(level->objects[0].count, 3);
  EXPECT_EQ(level->objects[2].kind, LevelObjectKind::Gates);
  EXPECT_EQ(level->objects[2].green, Side::Left);
  ASSERT_TRUE(level->objects[6].patrolTo);
  EXPECT_FLOAT_EQ(*level->objects[6].patrolTo, 2);
  EXPECT_FLOAT_EQ(level->objects[8].width, 2);
  EXPECT_EQ(level->objects[13].kind, LevelObjectKind::Finish);
}

// Entries are addressed by their place in kGoodLevel: 4 is the obstacle and 6 the enemy.
// Reordering the fixture's objects would make these edits hit other kinds.
TEST(LevelReader, DefaultsFillWhatAFileLeavesOut) {
  std::string error;
  LevelJson json = LevelJson::parse(kGoodLevel);
  json.erase("colors");
  json.erase("startMoney");
  json["course"].erase("width");
  json["objects"][4].erase("width");
  json["objects"][6].erase("patrolTo");
  json["objects"][6]["offset"] = 0;
  const auto level = ReadLevel(json.dump(), kTestFile, error);
  ASSERT_TRUE(level) << error;
  EXPECT_FLOAT_EQ(level->width, 6);
  EXPECT_FLOAT_EQ(level->startMoney, 0.25f);
  // Compared with a default-constructed LevelColors instead of a literal, so a change of the
  // default colour needs no change here.
  EXPECT_EQ(level->colors.road, LevelColors{}.road);
  EXPECT_FLOAT_EQ(level->objects[4].width, 1.5f);
  EXPECT_FALSE(level->objects[6].patrolTo) << "an enemy without patrolTo stands";
}

// One broken level: the label printed on failure, the edit made to the good level, and the message
// expected after the file name and colon.
struct FieldCase {
  const char* name;
  std::function<void(LevelJson&)> change;
  const char* message;
};

TEST(LevelReader, BrokenFieldsGiveOneMessageNamingFileEntryAndField) {
  // Paths in the messages count entries from zero, as the edits do, so objects[4] is the fifth
  // entry. The ranges depend on the field: a gain such as moneyAddVal must lie in 0 to 1, a loss
  // such as gateMinusVal in -1 to 0, so 0.2 is refused as a loss though it would pass as a gain.
  // Changing a range, a kind name or a wording in the reader means changing its row here.
  const FieldCase cases[] = {
      {"no format", [](LevelJson& j) { j.erase("format"); }, "format: missing (this reader knows format 1)"},
      {"unknown format", [](LevelJson& j) { j["format"] = 2; },
       "format: 2 is not a known format (this reader knows format 1)"},
      {"format as text", [](LevelJson& j) { j["format"] = "1"; },
       "format: a text is not a known format (this reader knows format 1)"},
      {"unknown field", [](LevelJson& j) { j["speed"] = 9; }, "speed: unknown field"},
      {"no name", [](LevelJson& j) { j.erase("name"); }, "name: missing"},
      {"name with a control character", [](LevelJson& j) { j["name"] = "bad\nname"; },
       "name: \"bad?name\" holds control characters"},
      {"losable not a flag", [](LevelJson& j) { j["losable"] = "no"; }, "losable: expected true or false, got a text"},
      {"unknown kind", [](LevelJson& j) { j["objects"][4]["kind"] = "laser"; },
       "objects[4].kind: \"laser\" is not a known kind (money, gates, obstacle, enemy, casino, rays, rotator, "
       "decoration, finish)"},
      {"no kind", [](LevelJson& j) { j["objects"][3].erase("kind"); }, "objects[3].kind: missing"},
      {"field of another kind", [](LevelJson& j) { j["objects"][6]["width"] = 2; },
       "objects[6].width: unknown field of enemy"},
      {"distance as text", [](LevelJson& j) { j["objects"][0]["distance"] = "20"; },
       "objects[0].distance: expected a number, got a text"},
      {"no distance", [](LevelJson& j) { j["objects"][1].erase("distance"); }, "objects[1].distance: missing"},
      {"gain out of range", [](LevelJson& j) { j["balance"]["moneyAddVal"] = 3; },
       "balance.moneyAddVal: 3 is out of range (0 to 1)"},
      {"loss written as a gain", [](LevelJson& j) { j["balance"]["gateMinusVal"] = 0.2; },
       "balance.gateMinusVal: 0.2 is out of range (-1 to 0)"},
      {"missing balance value", [](LevelJson& j) { j["balance"].erase("gateAddVal"); }, "balance.gateAddVal: missing"},
      {"no balance", [](LevelJson& j) { j.erase("balance"); }, "balance: missing"},
      {"start money above full", [](LevelJson& j) { j["startMoney"] = 1.5; },
       "startMoney: 1.5 is out of range (0 to 1)"},
      {"not a colour", [](LevelJson& j) { j["colors"]["road"] = "blue"; },
       "colors.road: \"blue\" is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")"},
      {"colour as a list", [](LevelJson& j) { j["colors"]["wall"] = {0.1, 0.2, 0.3}; },
       "colors.wall: expected a text, got a list"},
      {"road too narrow", [](LevelJson& j) { j["course"]["width"] = 2; }, "course.width: 2 is out of range (4 to 12)"},
      {"short piece", [](LevelJson& j) { j["course"]["pieces"][1]["length"] = 3; },
       "course.pieces[1].length: 3 is out of range (15 to 300)"},
      {"turn that is no turn", [](LevelJson& j) { j["course"]["pieces"][2]["turn"] = "up"; },
       "course.pieces[2].turn: \"up\" is not a turn (left or right)"},
      {"row count not whole", [](LevelJson& j) { j["objects"][0]["count"] = 2.5; },
       "objects[0].count: 2.5 is not a whole number"},
      {"gate side", [](LevelJson& j) { j["objects"][2]["green"] = "middle"; },
       "objects[2].green: \"middle\" is not a side (left or right)"},
      {"objects not a list", [](LevelJson& j) { j["objects"] = {{"kind", "money"}}; },
       "objects: expected a list, got an object"},
      {"entry not an object", [](LevelJson& j) { j["objects"][5] = 7; }, "objects[5]: expected an object, got a number"},
      {"huge number", [](LevelJson& j) { j["objects"][0]["distance"] = 1e300; },
       "objects[0].distance: 1e+300 is out of range (0 to 300)"},
      {"integer beyond 64 bits", [](LevelJson& j) { j["objects"][0]["offset"] = 1e22; },
       "objects[0].offset: 1e+22 is out of range (-12 to 12)"},
  };
  for (const FieldCase& c : cases) {
    // ReadChanged parses kGoodLevel anew for each case, so edits never pile up. A level that is
    // wrongly accepted returns "" and fails the comparison too.
    EXPECT_EQ(ReadChanged(c.change), std::string(kTestFile) + ": " + c.message) << c.name;
  }
}

TEST(LevelReader, TextsThatAreNoLevelGiveACleanMessage) {
  // Far more brackets than the 16 levels allowed, so the reader has to stop at the limit and not
  // follow the nesting down.
  const std::string deep(100000, '[');
  // Braces at both ends with blanks between make this a valid empty object, so only its size, 10 *
  // 1024 * 1024 = 10485760 bytes, can bring the expected message.
  std::string tenMegabytes(10 * 1024 * 1024, ' ');
  tenMegabytes.front() = '{';
  tenMegabytes.back() = '}';
  const struct {
    const char* name;
    // A std::string because the garbage case holds a zero byte; its explicit length of 12 keeps
    // the bytes after it.
    std::string text;
    std::string message;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"blank", " \n\t\r\n", "the file is empty"},
      {"garbage bytes", std::string("\x01\x7f\xfe\xff\x00garbage", 12),
       "not valid JSON at line 1, column 1: syntax error while parsing value - invalid literal"},
      {"cut short", std::string(kGoodLevel).substr(0, 120),
       "not valid JSON at line 6, column 38: syntax error while parsing object key - invalid string: missing closing "
       "quote"},
      {"trailing bytes", std::string(kGoodLevel) + "x",
       "not valid JSON at line 27, column 2: syntax error while parsing value - invalid literal"},
      {"deep nesting", deep, "nested deeper than 16 levels at line 1, column 17"},
      {"deep nesting in an object", R"({"a":)" + std::string(40, '[') , "nested deeper than 16 levels at line 1, column 21"},
      {"number too big for a double", R"({"format": 1e400})",
       "not valid JSON at line 1, column 16: number overflow parsing '1e400'"},
      {"bad UTF-8 in a text", "{\"name\": \"\xff\xfe\"}",
       "not valid JSON at line 1, column 11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"a list", "[1, 2, 3]", "expected an object of level fields, got a list"},
      {"ten megabytes", tenMegabytes, "the file is 10485760 bytes; a level file may have at most 1048576"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.text), std::string(kTestFile) + ": " + c.message) << c.name;
  }
}

TEST(LevelReader, FilesAreRefusedBeforeTheyAreReadWhole) {
  // The process id keeps runs at the same time out of each other's folder.
  const std::string dir = testing::TempDir() + "level_reader_files_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string big = dir + "/big.json";
  {
    std::ofstream out(big, std::ios::binary);
    // Seeking to the last byte and writing one there gives the file its full size without building
    // ten megabytes in memory. The block closes the stream, so the byte is on disk before the file
    // is read.
    out.seekp(10 * 1024 * 1024 - 1);
    out.put('}');
  }
  std::string error;
  EXPECT_FALSE(ReadLevelFile(big, error));
  EXPECT_EQ(error, big + ": is 10485760 bytes, more than the 1048576 it may have");
  // The same error string is used again, so each refusal has to replace the message before it, not
  // add to it.
  EXPECT_FALSE(ReadLevelFile(dir + "/missing.json", error));
  EXPECT_EQ(error, dir + "/missing.json: does not exist");
  EXPECT_FALSE(ReadLevelFile(dir, error));
  EXPECT_EQ(error, dir + ": is a folder, not a file");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The example in the format's README is a level that reads well, so the documentation stays true.
TEST(LevelReader, ReadmeExampleIsAGoodLevel) {
  std::ifstream in(DefaultLevelFolder() + "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Takes the first json block. A README that can't be opened leaves the text empty, and the
  // search then fails at the assert below.
  const size_t start = readme.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // The opening fence with its newline is 8 characters; searching from past it keeps the fence
  // from matching itself. With start 100 and end 500, the level is the 392 characters from 108.
  const size_t end = readme.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  std::string error;
  EXPECT_TRUE(ReadLevel(readme.substr(start + 8, end - start - 8), "README.md", error)) << error;
}

}  // namespace
