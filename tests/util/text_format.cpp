// Composite formats and short numbers.
#include "util/text_format.h"

#include <gtest/gtest.h>

// Tables of inputs and expected texts check that each {0} is replaced, while {1} and an unclosed
// brace stay as written.
TEST(TextFormat, ReplacesEveryPlaceholder) {
  struct Case {
    const char* format;
    const char* value;
    const char* expected;
  } cases[] = {{"Level {0}", "1", "Level 1"}, {"{0}%", "20", "20%"}, {"{0}", "-5", "-5"},
               {"no place", "7", "no place"}, {"{0}/{0}", "3", "3/3"}, {"{1} {0", "9", "{1} {0"}};
  for (const Case& c : cases) EXPECT_EQ(Format0(c.format, c.value), c.expected) << c.format;
}

// Whole values print without a decimal point, although 12.5 keeps its fraction.
TEST(TextFormat, ShortestDecimalForm) {
  EXPECT_EQ(ShortNumber(20), "20");
  EXPECT_EQ(ShortNumber(0), "0");
  EXPECT_EQ(ShortNumber(-1), "-1");
  EXPECT_EQ(ShortNumber(12.5f), "12.5");
}
