// Layer names and masks.
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

// Looks layers up by name and number and builds masks from both, including unknown names and
// numbers out of range.
TEST(LayersTest, NamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Wall"), Layers::kWall);
  EXPECT_EQ(Layers::LayerToName(Layers::kWall), "Wall");
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(Layers::LayerToName(40), "");
  // The unknown name adds no bit.
  EXPECT_EQ(Layers::MaskOf({"Wall", "UI", "NoSuchLayer"}), (1u << Layers::kWall) | (1u << Layers::kUI));
  EXPECT_EQ(Layers::MaskOfLayer(31), 0x80000000u);
  // Shifting by 32 or -1 is undefined in C++, so such layers must give an empty mask.
  EXPECT_EQ(Layers::MaskOfLayer(32), 0u);
  EXPECT_EQ(Layers::MaskOfLayer(-1), 0u);
}
