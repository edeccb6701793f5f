// JSON members of the events file: kinds, order, escaping and odd numbers.
#include "platform/analytics/json_members.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the text that JsonMembers builds: name and value pairs joined by commas, without braces
// around them. Calls can be chained, and members come out in the order they were added. Object
// adds the braces when one set of members is nested in another, so an empty set becomes {}.
TEST(JsonMembers, KeepsOrderAndKinds) {
  JsonMembers m;
  m.String("level", "Level_1").Bool("result", true).Float("time", 1.5f).Int("progress", 100).Double("t", 0.25);
  EXPECT_EQ(m.text(), R"("level":"Level_1","result":true,"time":1.5,"progress":100,"t":0.25)");
}

TEST(JsonMembers, FloatsInTheirShortestForm) {
  JsonMembers m;
  // Shortest means the fewest digits that read back as the same number: 0.1f needs one, 1/60 as a
  // float needs eight.
  m.Float("a", 1.0f / 60.0f).Float("b", 0.1f).Double("c", 1.0 / 3.0);
  EXPECT_EQ(m.text(), R"("a":0.016666668,"b":0.1,"c":0.3333333333333333)");
}

// A real parameter reads back as a real, never as a whole number, whatever its value.
TEST(JsonMembers, WholeFloatsKeepTheirKind) {
  // Whole values get ".0" added, but 1e+20 is left as it is because the exponent already marks it
  // as a real.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0.0"}, {2.0f, "2.0"}, {-3.0f, "-3.0"}, {100.0f, "100.0"}, {1e20f, "1e+20"}, {0.5f, "0.5"}};
  for (const auto& [value, text] : cases) {
    JsonMembers m;
    m.Float("time", value);
    EXPECT_EQ(m.text(), std::string(R"("time":)") + text) << value;
  }
}

TEST(JsonMembers, NonFiniteNumbersBecomeNull) {
  JsonMembers m;
  // JSON has no way to write NaN or infinity, so null keeps the line readable to a parser.
  m.Float("nan", std::numeric_limits<float>::quiet_NaN()).Double("inf", std::numeric_limits<double>::infinity());
  EXPECT_EQ(m.text(), R"("nan":null,"inf":null)");
}

TEST(JsonMembers, OddTextIsEscapedAndNeverThrows) {
  JsonMembers m;
  // The bytes FF and FE never occur in valid UTF-8. Each is replaced by U+FFFD, which is EF BF BD
  // in the expected text.
  m.String("q\"uote", "line\nbreak \"x\" \\ tab\t").String("bad", "ok \xff\xfe end");
  EXPECT_EQ(m.text(), "\"q\\\"uote\":\"line\\nbreak \\\"x\\\" \\\\ tab\\t\",\"bad\":\"ok \xEF\xBF\xBD\xEF\xBF\xBD end\"");
}

TEST(JsonMembers, ValuesOfEachKind) {
  JsonMembers m;
  m.Value("s", AnalyticsValue("text")).Value("i", AnalyticsValue(-3)).Value("f", AnalyticsValue(2.5f));
  m.Value("b", AnalyticsValue(false));
  EXPECT_EQ(m.text(), R"("s":"text","i":-3,"f":2.5,"b":false)");
}

TEST(JsonMembers, ArraysAndNestedObjects) {
  JsonMembers inner;
  inner.Int("x", 1);
  JsonMembers m;
  m.StringArray("p", {"Game", "Level_2"}).Object("params", inner).Object("empty", JsonMembers());
  EXPECT_EQ(m.text(), R"("p":["Game","Level_2"],"params":{"x":1},"empty":{})");
}

TEST(AnalyticsValue, TextLiteralStaysText) {
  // A literal is a char pointer, which C++ converts to bool more readily than to a string class,
  // so "yes" could end up as a flag.
  const AnalyticsValue text("yes"), real(0.5), flag(true), whole(7);
  EXPECT_EQ(text.variant().index(), 0u);
  EXPECT_EQ(whole.variant().index(), 1u);
  EXPECT_EQ(real.variant().index(), 2u);
  EXPECT_EQ(flag.variant().index(), 3u);
}

}  // namespace
