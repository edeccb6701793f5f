// The game's levels: one template per level file, in file name order, from the program's list
// or from the level folder.
#include "content/levels.h"

#include <gtest/gtest.h>

#include "content/level_folder.h"
#include "tests/content/level_fixture.h"

namespace {

// Checks LevelTemplates against both of its sources: a default environment must give the same
// names in the same order as reading the folder directly, and an environment that carries a list
// must give that list back in its own order.
TEST(Levels, WithoutAListTheLevelFolderIsRead) {
  const LevelList files = ReadLevelFolder(DefaultLevelFolder());
  ASSERT_TRUE(files.errors.empty()) << files.errors.front();
  const std::vector<SceneTemplate> templates = LevelTemplates(GameEnvironment{});
  ASSERT_EQ(templates.size(), files.levels.size());
  // A floor on the count, so that two equally empty results cannot pass.
  ASSERT_GE(templates.size(), 15u);
  for (size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(templates[i].name, files.levels[i].name);
  EXPECT_EQ(templates.front().name, "First Steps");
}

TEST(Levels, TheProgramsListIsUsedAsItIs) {
  std::string error;
  auto list = std::make_shared<LevelList>();
  // Out of alphabetical order, so a sort along the way would show.
  for (const char* name : {"B", "A"}) {
    auto level = ReadLevel(kGoodLevel, kTestFile, error);
    ASSERT_TRUE(level) << error;
    level->name = name;
    list->levels.push_back(*level);
  }
  GameEnvironment env;
  env.levels = list;
  const std::vector<SceneTemplate> templates = LevelTemplates(env);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0].name, "B");
  EXPECT_EQ(templates[1].name, "A");
}

}  // namespace
