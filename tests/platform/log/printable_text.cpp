// Text from outside made safe to print: controls, 8-bit controls, bytes that are no UTF-8 and the
// backslash come out as escapes; every other character as it is.
#include "platform/log/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableText, EscapesWhatATerminalWouldActOn) {
  struct Case {
    std::string in, out;
    bool utf8;
  };
  const Case cases[] = {
      {"Level_3", "Level_3", true},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x92\xb0", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x92\xb0", true},
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H", true},
      {"a\nb\tc\rd\x7f", "a\\nb\\tc\\rd\\x7f", true},
      {std::string("nul\0x", 5), "nul\\x00x", true},
      {"\xc2\x9b" "31m", "\\u009b31m", true},
      {"back\\slash", "back\\\\slash", true},
      {"events-\xff\xfe.jsonl", "events-\\xff\\xfe.jsonl", false},
      {"cut \xe2\x82", "cut \\xe2\\x82", false},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf", false},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(PrintableText(c.in), c.out);
    EXPECT_EQ(IsValidUtf8(c.in), c.utf8);
  }
}

}  // namespace
