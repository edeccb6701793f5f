// Procedural images: the shapes are where they should be, and rows flip.
#include "platform/render/procedural_images.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(ProceduralImages, CircleIsOpaqueInsideAndClearInTheCorners) {
  const RgbaImage img = BuiltInImage("circle");
  // An unknown name gives a width of 0, so this stops the test before At would read from an empty
  // image.
  ASSERT_GT(img.width, 0);
  EXPECT_EQ(img.At(img.width / 2, img.height / 2)[3], 255);
  EXPECT_EQ(img.At(0, 0)[3], 0);
  EXPECT_EQ(img.At(img.width - 1, img.height - 1)[3], 0);
}

TEST(ProceduralImages, RingIsHollow) {
  const RgbaImage img = BuiltInImage("ring");
  EXPECT_EQ(img.At(img.width / 2, img.height / 2)[3], 0);
  // Three rows in from the edge, on the middle column, lies within the ring's band, while the
  // centre above must be clear.
  EXPECT_EQ(img.At(img.width / 2, 3)[3], 255);
}

TEST(ProceduralImages, RoundedPanelFillsItsMiddleAndRoundsItsCorners) {
  const RgbaImage img = BuiltInImage("rounded");
  EXPECT_EQ(img.At(img.width / 2, 1)[3], 255);
  EXPECT_EQ(img.At(0, 0)[3], 0);
}

TEST(ProceduralImages, UnknownNameIsEmpty) { EXPECT_EQ(BuiltInImage("no such sprite").width, 0); }

TEST(ProceduralImages, FlipRowsSwapsTopAndBottom) {
  RgbaImage img;
  img.width = 1;
  img.height = 3;
  // Each row is one RGBA pixel with its row number in red. The odd height checks that the middle
  // row stays in place.
  img.pixels = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  FlipRows(img);
  EXPECT_EQ(img.At(0, 0)[0], 3);
  EXPECT_EQ(img.At(0, 1)[0], 2);
  EXPECT_EQ(img.At(0, 2)[0], 1);
}

}  // namespace
}  // namespace render
