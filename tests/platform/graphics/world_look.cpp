// The look in force: the newest enabled one, falling back to older ones, and none left behind
// when the engine that held them ends.
#include "platform/graphics/world_look.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class WorldLookTest : public EngineFixture {};

TEST_F(WorldLookTest, TheNewestEnabledLookIsInForce) {
  EXPECT_EQ(WorldLook::Current(), nullptr);
  auto& game = Create("game").AddComponent<WorldLook>();
  auto& level = Create("level").AddComponent<WorldLook>();
  EXPECT_EQ(WorldLook::Current(), &level);
  level.object().SetActive(false);
  EXPECT_EQ(WorldLook::Current(), &game);
  level.object().SetActive(true);
  EXPECT_EQ(WorldLook::Current(), &level);
  game.SetEnabled(false);
  level.SetEnabled(false);
  EXPECT_EQ(WorldLook::Current(), nullptr);
  level.SetEnabled(true);
  Create("inactive", false).AddComponent<WorldLook>();
  EXPECT_EQ(WorldLook::Current(), &level) << "an inactive object's look is not in force";
}

TEST_F(WorldLookTest, NoLookOutlivesItsEngine) {
  Create("level").AddComponent<WorldLook>();
  ASSERT_NE(WorldLook::Current(), nullptr);
  engine.reset();
  EXPECT_EQ(WorldLook::Current(), nullptr);
  engine = std::make_unique<Engine>();
}

}  // namespace
