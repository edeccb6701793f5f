// Icon images: every icon is a square picture with a clear shape, and each differs from the rest.
#include "platform/render/icon_images.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace render {
namespace {

TEST(IconImagesTest, EveryIconHasAShapeWithClearEdgesAndIsItsOwn) {
  const char* names[] = {"icon_sound_on",      "icon_sound_off", "icon_vibration_on",
                         "icon_vibration_off", "icon_settings",  "hand"};
  std::set<std::vector<uint8_t>> distinct;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const RgbaImage icon = BuiltInImage(name);
    ASSERT_GT(icon.width, 0);
    EXPECT_EQ(icon.width, icon.height);
    size_t covered = 0;
    for (size_t i = 3; i < icon.pixels.size(); i += 4) covered += icon.pixels[i] > 128;
    const size_t area = static_cast<size_t>(icon.width) * icon.height;
    EXPECT_GT(covered, area / 10);  // something to see
    EXPECT_LT(covered, area * 7 / 10);  // and room around it
    EXPECT_EQ(icon.At(0, 0)[3], 0);  // corners stay clear
    distinct.insert(icon.pixels);
  }
  EXPECT_EQ(distinct.size(), std::size(names));
  EXPECT_EQ(IconImage("no such icon").width, 0);
}

}  // namespace
}  // namespace render
