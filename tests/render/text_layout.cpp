// Text layout: greedy wrapping at spaces, long words split, line breaks kept.
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace render {
namespace {

// Ten pixels per byte keeps the expected widths easy to read.
int Measure(std::string_view run) { return static_cast<int>(run.size()) * 10; }

struct WrapCase {
  const char* name;
  const char* text;
  int maxWidth;
  std::vector<std::string> lines;
};
// Test names show the case's name rather than its bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }


class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksAsExpected) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(WrapText(c.text, c.maxWidth, Measure), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "tap to play", 200, {"tap to play"}},
        WrapCase{"ExactWidthFits", "tap to play", 110, {"tap to play"}},
        WrapCase{"BreaksAtSpaces", "tap to play now", 70, {"tap to", "play", "now"}},
        WrapCase{"SpacesCollapse", "  tap   to  ", 200, {"tap to"}},
        WrapCase{"LongWordSplits", "milionere!", 40, {"mili", "oner", "e!"}},
        WrapCase{"LongWordAfterShortOne", "a abcdefgh b", 40, {"a", "abcd", "efgh", "b"}},
        WrapCase{"LineBreaksKept", "one\ntwo", 200, {"one", "two"}},
        WrapCase{"EmptyLineKept", "one\n\ntwo", 200, {"one", "", "two"}},
        WrapCase{"NoWrapWidthKeepsLines", "a very long line\nb", 0, {"a very long line", "b"}},
        WrapCase{"EmptyText", "", 100, {""}},
        // A two-byte character is never cut in half, even when it alone is too wide.
        WrapCase{"Utf8StaysWhole", "\xc3\xa9\xc3\xa9", 10, {"\xc3\xa9", "\xc3\xa9"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render
