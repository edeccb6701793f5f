// The contact tags: the turn markers' tags differ from their field names.
#include "gameplay/tags_manager.h"

#include <gtest/gtest.h>

TEST(TagsManagerTest, TurnMarkersCarryTheirOwnTagTexts) {
  EXPECT_EQ(TagsManager::CameraLeft, "ChangeL");
  EXPECT_EQ(TagsManager::CameraRight, "ChangeR");
  EXPECT_NE(TagsManager::CameraLeft, "CameraLeft");
  EXPECT_EQ(TagsManager::GreenGate, "GreenGate");
  EXPECT_EQ(TagsManager::Player, "Player");
}
