// Tests of the in-memory key-value store: kinds per key, deletion, key order and the write count.
#include "platform/store/memory_store.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the in-memory store purely through its public calls, with a fresh store in each test so
// no state carries over. Writes go in through the single setters, the batch setter and delete; the
// typed getters, the key list and the write counter then show the result. A key holds one value of
// one kind at a time, and reading it as the other kind gives no value.
TEST(MemoryStore, ValuesComeBackAsWritten) {
  struct Case {
    std::string key;
    std::optional<std::string> text;
    std::optional<int64_t> number;
  };
  // Exactly one of text and number is set per case. The explicit lengths 7 and 3 keep the bytes
  // after an embedded nul, which a plain literal would drop.
  const Case cases[] = {
      {"plain", "hello", std::nullopt},
      {"empty text", "", std::nullopt},
      {std::string("nul\0key", 7), std::string("a\0b", 3), std::nullopt},
      {"", "empty key", std::nullopt},
      {"zero", std::nullopt, 0},
      {"lowest", std::nullopt, std::numeric_limits<int64_t>::min()},
      {"highest", std::nullopt, std::numeric_limits<int64_t>::max()},
  };
  MemoryStore store;
  for (const Case& c : cases) {
    EXPECT_TRUE(c.text ? store.SetText(c.key, *c.text) : store.SetInt(c.key, *c.number));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    // The unset optional matters too: for "zero" the text is nullopt, so this line also proves
    // that a number is not readable as text.
    EXPECT_EQ(store.GetText(c.key), c.text);
    EXPECT_EQ(store.GetInt(c.key), c.number);
  }
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetTextOr("missing", "fallback"), "fallback");
  EXPECT_EQ(store.GetIntOr("missing", 7), 7);
}

TEST(MemoryStore, WritingOneKindReplacesTheOther) {
  MemoryStore store;
  store.SetText("coins", "12");
  store.SetInt("coins", 12);
  EXPECT_EQ(store.GetText("coins"), std::nullopt);
  EXPECT_EQ(store.GetInt("coins"), 12);
  store.SetText("coins", "twelve");
  EXPECT_EQ(store.GetInt("coins"), std::nullopt);
  EXPECT_EQ(store.GetText("coins"), "twelve");
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"coins"});
}

TEST(MemoryStore, DeleteRemovesOnlyThatKey) {
  MemoryStore store;
  store.SetText("a", "1");
  store.SetInt("b", 2);
  EXPECT_TRUE(store.DeleteKey("a"));
  // Deleting a key that was never there still counts as success.
  EXPECT_TRUE(store.DeleteKey("never written"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
}

TEST(MemoryStore, KeysAreInAscendingByteOrder) {
  MemoryStore store;
  for (const char* key : {"level", "\xC3\xA9t\xC3\xA9", "Level", "", "level2", "a"}) store.SetInt(key, 1);
  // Uppercase sorts before lowercase (0x4C before 0x61), a prefix before its longer form, and the
  // byte 0xC3 after all ASCII.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "Level", "a", "level", "level2", "\xC3\xA9t\xC3\xA9"}));
}

TEST(MemoryStore, SetTextsWritesEveryEntryAndTheLastOfADuplicate) {
  MemoryStore store;
  store.SetInt("b", 5);
  EXPECT_TRUE(store.SetTexts({{"a", "1"}, {"b", "2"}, {"a", "3"}}));
  EXPECT_EQ(store.GetText("a"), "3");
  EXPECT_EQ(store.GetText("b"), "2");
  EXPECT_EQ(store.GetInt("b"), std::nullopt);
}

TEST(MemoryStore, CountsEachWriteCallOnce) {
  MemoryStore store;
  store.SetText("a", "1");
  store.SetInt("b", 2);
  store.SetTexts({{"c", "3"}, {"d", "4"}});
  store.DeleteKey("a");
  // Four calls: SetText, SetInt, SetTexts and DeleteKey. The batch of two entries adds one, not
  // two.
  EXPECT_EQ(store.writeCount(), 4);
  store.GetText("b");
  store.Keys();
  EXPECT_EQ(store.writeCount(), 4);
}

}  // namespace
