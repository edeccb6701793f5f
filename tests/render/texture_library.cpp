// Texture names and image files: unsafe names are never looked up; unreadable files fail with
// the path in the message.
#include "platform/render/texture_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace render {
namespace {

TEST(TextureLibrary, AssetNamesStayInsideTheirFolders) {
  EXPECT_TRUE(IsSafeAssetName("coin"));
  EXPECT_TRUE(IsSafeAssetName("ui/button"));
  EXPECT_FALSE(IsSafeAssetName(""));
  EXPECT_FALSE(IsSafeAssetName("/etc/passwd"));
  EXPECT_FALSE(IsSafeAssetName("../secret"));
  EXPECT_FALSE(IsSafeAssetName("ui/../../x"));
  EXPECT_FALSE(IsSafeAssetName("ui\\x"));
}

TEST(TextureLibrary, FileThatIsNoImageFailsWithItsPath) {
  const std::string path = (std::filesystem::temp_directory_path() / "cashlane_not_an_image.png").string();
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("hello", f);
  std::fclose(f);
  RgbaImage image;
  std::string error;
  EXPECT_FALSE(LoadImageFile(path, image, error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_FALSE(LoadImageFile("/no/such/image.png", image, error));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace render
