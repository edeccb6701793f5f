// The hand-made level source: no levels, every request reported loaded at once.
#include "game/custom_levels_provider.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class CustomLevelsProviderTest : public EngineFixture {};

TEST_F(CustomLevelsProviderTest, ReportsEveryRequestLoadedAtOnce) {
  CustomLevelsProvider& source = Create("Level").AddComponent<CustomLevelsProvider>();
  int loaded = 0;
  source.OnLevelLoaded.Add([&loaded] { ++loaded; });
  const size_t objects = scene().objects().size();
  EXPECT_EQ(source.LevelsCount(), 0);
  source.LoadLevel(7);
  EXPECT_EQ(loaded, 1);
  source.Reload();
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(scene().objects().size(), objects);
}

}  // namespace
