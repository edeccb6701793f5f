// The level folder: good files load in name order, broken ones are left out with their message.
#include "content/level_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/content/level_fixture.h"

namespace {

class LevelFolderTest : public testing::Test {
 protected:
  // One folder per test and process: the test runner may run them side by side, and other
  // checkouts may run this suite at the same time.
  LevelFolderTest()
      : dir(testing::TempDir() + "level_folder_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name()) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~LevelFolderTest() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
  }
  std::string dir;
};

TEST_F(LevelFolderTest, BrokenFilesAreLeftOutAndTheOthersStillLoad) {
  LevelJson second = LevelJson::parse(kGoodLevel);
  second["name"] = "Second";
  Write("02.json", second.dump());
  Write("01.json", kGoodLevel);
  Write("03.json", std::string("\x00\xff\x13garbage", 10));
  Write("04.json", "");
  Write("05.json", std::string(5000, '{'));
  Write("06.json", "{\"format\": 1e999}");
  {
    std::ofstream big(dir + "/07.json", std::ios::binary);
    big << '{' << std::string(10 * 1024 * 1024, ' ') << '}';
  }
  Write("notes.txt", "not a level");

  const LevelList list = ReadLevelFolder(dir);
  ASSERT_EQ(list.levels.size(), 2u);
  EXPECT_EQ(list.levels[0].name, "Test Course");
  EXPECT_EQ(list.levels[1].name, "Second");
  ASSERT_EQ(list.errors.size(), 5u);
  const char* files[] = {"03.json", "04.json", "05.json", "06.json", "07.json"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list.errors[i].rfind(dir + "/" + files[i] + ": ", 0), 0u) << list.errors[i];
  }
}

// With more than 99 levels the files are still played by their numbers.
TEST_F(LevelFolderTest, FilesComeInTheOrderOfTheirNumbers) {
  for (const char* name : {"100.json", "9.json", "17.json", "02.json", "010.json", "b.json", "a2.json", "a10.json"}) {
    Write(name, kGoodLevel);
  }
  std::string error;
  std::vector<std::string> names;
  for (const std::string& file : LevelFilesIn(dir, error)) names.push_back(std::filesystem::path(file).filename());
  EXPECT_EQ(error, "");
  EXPECT_EQ(names, (std::vector<std::string>{"02.json", "9.json", "010.json", "17.json", "100.json", "a2.json", "a10.json",
                                             "b.json"}));
}

TEST_F(LevelFolderTest, MissingFolderIsOneMessage) {
  const LevelList list = ReadLevelFolder(dir + "/nowhere");
  EXPECT_TRUE(list.levels.empty());
  ASSERT_EQ(list.errors.size(), 1u);
  EXPECT_EQ(list.errors[0], dir + "/nowhere: no such level folder");
}

}  // namespace
