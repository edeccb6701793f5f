// UI geometry: the covered area of linear and radial fills, and where the radial fill starts.
#include "platform/render/ui_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace render {
namespace {

const Rect kRect{100, 200, 80, 40};

float Area(const std::vector<UiVertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  }
  return area;
}

// Whether point (x, y) lies inside one of the triangles.
bool Covers(const std::vector<UiVertex>& v, float x, float y) {
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    auto side = [&](const UiVertex& a, const UiVertex& b) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
    const float d0 = side(v[i], v[i + 1]), d1 = side(v[i + 1], v[i + 2]), d2 = side(v[i + 2], v[i]);
    if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  float coveredShare;     // of the whole rectangle
  float inX, inY;         // a point (0..1 of the rect) that must be covered
  float outX, outY;       // a point that must not be (negative: skip)
};
// Test names show the case's name rather than its bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }


class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversTheFilledPartOnly) {
  const FillCase& c = GetParam();
  std::vector<UiVertex> v;
  AppendFilledImage(v, kRect, Color::White(), c.method, c.origin, c.amount);
  EXPECT_NEAR(Area(v), kRect.width * kRect.height * c.coveredShare, 0.5f);
  if (c.coveredShare > 0) {
    EXPECT_TRUE(Covers(v, kRect.x + kRect.width * c.inX, kRect.y + kRect.height * c.inY));
  }
  if (c.outX >= 0) {
    EXPECT_FALSE(Covers(v, kRect.x + kRect.width * c.outX, kRect.y + kRect.height * c.outY));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"NoneIgnoresAmount", FillMethod::None, 0, 0.2f, 1.0f, 0.9f, 0.9f, -1, -1},
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.25f, 0.25f, 0.1f, 0.5f, 0.4f, 0.5f},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.25f, 0.25f, 0.9f, 0.5f, 0.6f, 0.5f},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, 0.5f, 0.5f, 0.5f, 0.2f, 0.5f, 0.8f},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, 0.5f, 0.5f, 0.5f, 0.8f, 0.5f, 0.2f},
        FillCase{"EmptyDrawsNothing", FillMethod::Horizontal, 0, 0.0f, 0.0f, 0, 0, 0.5f, 0.5f},
        FillCase{"AmountAboveOneIsFull", FillMethod::Horizontal, 0, 3.0f, 1.0f, 0.95f, 0.5f, -1, -1},
        // Radial, clockwise from the bottom: a quarter turn sweeps the lower-left quarter.
        FillCase{"RadialQuarterFromBottom", FillMethod::Radial360, 0, 0.25f, 0.25f, 0.25f, 0.25f, 0.75f, 0.25f},
        FillCase{"RadialHalfFromBottom", FillMethod::Radial360, 0, 0.5f, 0.5f, 0.25f, 0.75f, 0.75f, 0.5f},
        FillCase{"RadialQuarterFromTop", FillMethod::Radial360, 2, 0.25f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f},
        FillCase{"RadialFull", FillMethod::Radial360, 0, 1.0f, 1.0f, 0.99f, 0.01f, -1, -1},
        // An eighth of a turn reaches the corner exactly.
        FillCase{"RadialEighth", FillMethod::Radial360, 0, 0.125f, 0.125f, 0.3f, 0.1f, 0.1f, 0.3f}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(UiGeometry, LinearFillCutsTheTextureWithTheRectangle) {
  std::vector<UiVertex> v;
  AppendFilledImage(v, kRect, Color::White(), FillMethod::Horizontal, 1, 0.25f);
  for (const UiVertex& p : v) {
    const float share = (p.x - kRect.x) / kRect.width;
    EXPECT_NEAR(p.u, share, 1e-5f);  // the sprite is not squeezed into the visible part
  }
}

TEST(UiGeometry, QuadCarriesColour) {
  std::vector<UiVertex> v;
  AppendQuad(v, kRect, UvRect{}, Color{0.1f, 0.2f, 0.3f, 0.4f});
  ASSERT_EQ(v.size(), 6u);
  for (const UiVertex& p : v) EXPECT_FLOAT_EQ(p.a, 0.4f);
}

TEST(UiGeometry, ATiltedElementTurnsAboutItsPivot) {
  std::vector<UiVertex> v;
  AppendQuad(v, Rect{0, 0, 10, 10}, UvRect{}, Color::White());  // stays as it is
  AppendQuad(v, Rect{0, 0, 20, 10}, UvRect{}, Color::White());
  RotateVertices(v, 6, {10, 5}, 90);
  EXPECT_FLOAT_EQ(v[1].x, 10) << "vertices before `first` are left alone";
  // The 20 x 10 rectangle turned a quarter: 10 wide, 20 high, about the same centre.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = 6; i < v.size(); ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
  EXPECT_NEAR(minX, 5, 1e-4f);
  EXPECT_NEAR(maxX, 15, 1e-4f);
  EXPECT_NEAR(minY, -5, 1e-4f);
  EXPECT_NEAR(maxY, 15, 1e-4f);
  EXPECT_NEAR(v[7].x, 15, 1e-4f) << "(20, 0) goes to (15, 15)";
  EXPECT_NEAR(v[7].y, 15, 1e-4f);
}

TEST(UiGeometry, FitAspectCentresTheSprite) {
  const Rect wide = FitAspect(Rect{0, 0, 200, 100}, 1.0f);
  EXPECT_FLOAT_EQ(wide.width, 100);
  EXPECT_FLOAT_EQ(wide.x, 50);
  const Rect tall = FitAspect(Rect{0, 0, 100, 200}, 2.0f);
  EXPECT_FLOAT_EQ(tall.height, 50);
  EXPECT_FLOAT_EQ(tall.y, 75);
}

}  // namespace
}  // namespace render
