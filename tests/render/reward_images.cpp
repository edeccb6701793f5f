// Reward images: each is a square coloured picture with clear corners, and each is its own.
#include "platform/render/reward_images.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace render {
namespace {

TEST(RewardImagesTest, EveryPictureHasAShapeAndIsItsOwn) {
  const char* names[] = {"coin",    "lock",       "rays",        "video",    "frame",
                         "restart", "silhouette", "skin_blonde", "skin_red", "skin_dark"};
  std::set<std::vector<uint8_t>> distinct;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const RgbaImage image = BuiltInImage(name);
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(image.width, image.height);
    size_t covered = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) covered += image.pixels[i] > 128;
    EXPECT_GT(covered, image.pixels.size() / 4 / 20);
    EXPECT_EQ(image.At(0, 0)[3], 0);
    distinct.insert(image.pixels);
  }
  EXPECT_EQ(distinct.size(), std::size(names));
  EXPECT_EQ(RewardImage("no such picture").width, 0);
}

TEST(RewardImagesTest, PortraitsShowTheirSkinsHairColour) {
  // The hair colours of the three figures: light, red and dark, at the top of the head.
  const RgbaImage blonde = RewardImage("skin_blonde"), red = RewardImage("skin_red"), dark = RewardImage("skin_dark");
  const uint8_t* b = blonde.At(64, 100);
  const uint8_t* r = red.At(64, 100);
  const uint8_t* d = dark.At(64, 100);
  EXPECT_GT(b[0] + b[1] + b[2], 500);
  EXPECT_GT(r[0], 2 * r[2]);
  EXPECT_LT(d[0] + d[1] + d[2], 120);
}

}  // namespace
}  // namespace render
