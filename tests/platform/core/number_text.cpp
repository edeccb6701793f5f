// Numbers as text: the printf and strtod forms (the browser build's) agree with std::to_chars and
// std::from_chars (the desktop's), so a file or label reads the same on either target.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Holds the printf and strtod forms against the standard library. For writing, Std and Printf turn
// the same value into text and the strings must be identical; for reading, a table of texts must
// be accepted or refused alike, with equal values. WriteShortest and ReadDecimal are checked
// beside them for a full buffer and for the same table.
template <class T>
std::string Std(T value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <class T>
std::string Printf(T value) {
  char text[400];
  char* end = number_text::PrintfShortest(text, text + sizeof text, value);
  // Null means the text did not fit. The marker can equal no number's text, so a failure shows as
  // a mismatch instead of building a string from a null end.
  return end ? std::string(text, end) : "<no room>";
}

TEST(NumberTextTest, PrintfFormIsStdToCharsForTheValuesGamesWrite) {
  const std::vector<double> values = {0,      -0.0,    0.1,     0.5,    1,       -1,      100,     1234.5,
                                      1e-7,   1e21,    123456789012345680.0,   1e16,    0.3333333333333333,
                                      5e-324, 1.7976931348623157e308,  2.5e-5,  100000,  1e5 + 0.5,  -273.15};
  for (double v : values) {
    EXPECT_EQ(Printf(v), Std(v)) << "double " << Std(v);
    const auto f = static_cast<float>(v);
    // The largest double lies beyond the float range and turns infinite, so it is compared as a
    // double only.
    if (std::isfinite(f)) {
      EXPECT_EQ(Printf(f), Std(f)) << "float " << Std(f);
    }
  }
}

TEST(NumberTextTest, PrintfFormIsStdToCharsForRandomFloats) {
  // The fixed seed repeats the same values on each run, so the index in a failure message finds
  // the value again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 3000; ++i) {
    const float f = mantissa(random) * std::pow(10.0f, static_cast<float>(exponent(random)));
    ASSERT_EQ(Printf(f), Std(f)) << i;
    // Dividing by three gives doubles that mostly need far more digits than a float does.
    const double d = static_cast<double>(f) / 3.0;
    ASSERT_EQ(Printf(d), Std(d)) << i;
  }
}

TEST(NumberTextTest, PrintfFormSaysWhenTheTextDoesNotFit) {
  char text[3];
  EXPECT_EQ(number_text::PrintfShortest(text, text + sizeof text, 12345.0), nullptr);
  EXPECT_EQ(WriteShortest(text, text + sizeof text, 12345.0), nullptr);
}

TEST(NumberTextTest, StrtodFormReadsWhatFromCharsReads) {
  struct Case {
    const char* text;
    bool read;
  };
  // Plain strtod would take "+1", " 1" and "0x10", so these rows hold the stricter rule that
  // from_chars sets.
  const Case cases[] = {{"1", true},     {"-1.5", true}, {"2e3", true},   {".5", true},    {"0.25", true},
                        {"", false},     {"+1", false},  {" 1", false},   {"1 ", false},   {"0x10", false},
                        {"1e", false},   {"abc", false}, {"1.2.3", false}, {"-", false},   {"1e999", false},
                        {"--1", false},  {"5.", true}};
  for (const Case& c : cases) {
    // No row reads as -7, so a parser that reports success without storing a value is caught by
    // the comparison.
    double fromChars = -7, strtod = -7;
    const std::string_view text(c.text);
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), fromChars);
    // from_chars stops at the first character it cannot use and still reports success: "1.2.3"
    // gives 1.2 with ".3" left over. Only an end pointer at the end of the text means all of it
    // was read.
    const bool stdRead = !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
    EXPECT_EQ(stdRead, c.read) << '"' << c.text << '"';
    EXPECT_EQ(number_text::StrtodDecimal(text, strtod), c.read) << '"' << c.text << '"';
    if (c.read) {
      EXPECT_EQ(strtod, fromChars) << c.text;
    }
    double chosen = -7;
    EXPECT_EQ(ReadDecimal(text, chosen), c.read) << c.text;
  }
}

}  // namespace
