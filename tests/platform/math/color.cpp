// Tests of colour blending and of reading "#RRGGBB" / "#RRGGBBAA" texts.
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares alpha as well, so a blend that forgets it fails.
bool Near(Color a, Color b, float eps = 1e-6f) {
  return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps &&
         std::fabs(a.b - b.b) <= eps && std::fabs(a.a - b.a) <= eps;
}

TEST(Color, LerpClampsAndLerpUnclampedExtrapolates) {
  const Color from{0, 0.5f, 1, 0}, to{1, 0.5f, 0, 1};
  EXPECT_TRUE(Near(Color::Lerp(from, to, 0.25f), {0.25f, 0.5f, 0.75f, 0.25f}));
  // Exact comparison: outside 0 to 1 the end colours must come back unchanged.
  EXPECT_EQ(Color::Lerp(from, to, -1), from);
  EXPECT_EQ(Color::Lerp(from, to, 2), to);
  // Red goes 0 + 2 * 1 = 2 and blue 1 - 2 * 1 = -1, so the components are not clamped either.
  EXPECT_TRUE(Near(Color::LerpUnclamped(from, to, 2), {2, 0.5f, -1, 2}));
}

TEST(Color, FromHexReadsSixOrEightDigits) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Digits may be in either case, and six of them mean alpha 1. "1A" is 26, and "80" as the last
  // pair is 128 / 255.
  const Case cases[] = {
      {"#FF0000", Color::Red()},
      {"#ffffff", Color::White()},
      {"#000000", Color::Black()},
      {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
      {"#1A2b3C", {26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 1}},
      {"#00000000", Color::Clear()},
  };
  for (const Case& c : cases) {
    // A start value that no case expects, so a call that succeeds without writing is caught.
    Color out{0.3f, 0.3f, 0.3f, 0.3f};
    ASSERT_TRUE(Color::FromHex(c.text, out)) << c.text;
    EXPECT_TRUE(Near(out, c.expected)) << c.text;
  }
}

TEST(Color, FromHexRefusesOtherTextAndLeavesTheOutputAlone) {
  // "#-F0000" and "#0x0000" have the right length but hold characters that a general number parser
  // may accept.
  const char* refused[] = {"",         "#",         "FF0000",     "#FF00",     "#FF000",
                           "#FF00000", "#GG0000",   "#FF0000FF00", "#ff 000",  " #FF0000",
                           "#FF0000 ", "#FF0000F",  "#-F0000",    "#0x0000",   "red"};
  for (const char* text : refused) {
    Color out{0.3f, 0.3f, 0.3f, 0.3f};
    EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, Color(0.3f, 0.3f, 0.3f, 0.3f)) << '"' << text << '"';
  }
  Color out;
  // A null text is refused like any malformed one.
  EXPECT_FALSE(Color::FromHex(nullptr, out));
}

}  // namespace
