// PNG files: a written screenshot reads back with the same pixels, top row first.
#include "platform/render/png_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/texture_library.h"

namespace render {
namespace {

TEST(PngFile, WrittenPixelsReadBack) {
  const std::string path = (std::filesystem::temp_directory_path() / "cashlane_png_file_test.png").string();
  // 2 x 2: red, green on the top row; blue, white below.
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::string error;
  ASSERT_TRUE(WritePng(path, rgb, 2, 2, error)) << error;
  RgbaImage image;
  ASSERT_TRUE(LoadImageFile(path, image, error)) << error;
  std::remove(path.c_str());
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  // Loaded images are bottom row first.
  EXPECT_EQ(image.At(0, 1)[0], 255);  // red, top left
  EXPECT_EQ(image.At(1, 1)[1], 255);  // green, top right
  EXPECT_EQ(image.At(0, 0)[2], 255);  // blue, bottom left
  EXPECT_EQ(image.At(0, 0)[3], 255);
}

TEST(PngFile, TooFewPixelsOrAnUnwritablePathFail) {
  std::string error;
  EXPECT_FALSE(WritePng("/tmp/never.png", {1, 2, 3}, 2, 2, error));
  EXPECT_FALSE(WritePng("/no/such/folder/shot.png", std::vector<uint8_t>(12, 0), 2, 2, error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace render
