// The save document's stored text: exact writing, forgiving reading, refusal of unreadable text.
#include "save/save_load_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The exact text of a default document: no spaces, fixed key order. The raw string pieces join
// with nothing between them, so each must carry its own commas. Later cases edit this text or read
// it back, so a new field or a changed default has to be entered here first.
const std::string kFresh =
    R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"CurSkinId":{"Value":1},"ShowRandomSkin":{"Value":-1},)"
    R"("SkinCost":{"Value":1000},"TutorialShown":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},)"
    R"("VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[]}},"ShopData":{"Items":[]}})";

// Reads a text that is expected to be accepted. It uses EXPECT because ASSERT returns without a
// value and cannot compile in a function that returns a string. After a failure the test therefore
// goes on with whatever `data` holds.
std::string Read(const std::string& text, SaveLoadData& data) {
  std::string problem;
  EXPECT_TRUE(ReadSaveText(text, data, problem)) << problem;
  return problem;
}

// Compares whole texts, so a renamed key, a different order or a changed default shows up here
// even when reading still works.
TEST(SaveText, FreshDocumentByteForByte) {
  SaveLoadData data;
  EXPECT_EQ(SaveText(data), kFresh);
}

// Covers a list with two numbers and two shop items: one built from item id 27 and skin 2 and then
// unlocked, one left at its defaults (locked, 0 and 0).
TEST(SaveText, ShopItemAndPassedTutorials) {
  SaveLoadData data;
  data.Game.Level.value = 12;
  data.Game.Coins.value = -5;
  data.TutorialData.Passed.value = {0, 1};
  auto item = std::make_unique<ShopItemData>(27, 2);
  item->IsUnlocked.value = true;
  data.ShopData.Items.push_back(std::move(item));
  data.ShopData.Items.push_back(std::make_unique<ShopItemData>());

  const std::string text = SaveText(data);
  EXPECT_EQ(text,
            R"({"Game":{"Level":{"Value":12},"Coins":{"Value":-5},"CurSkinId":{"Value":1},"ShowRandomSkin":{"Value":-1},)"
            R"("SkinCost":{"Value":1000},"TutorialShown":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},)"
            R"("VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[0,1]}},)"
            R"("ShopData":{"Items":[{"IsUnlocked":{"Value":true},"IdRef":{"Value":27},"SkinId":{"Value":2}},)"
            R"({"IsUnlocked":{"Value":false},"IdRef":{"Value":0},"SkinId":{"Value":0}}]}})");

  // The way back is checked by writing again: equal texts mean that no written field was lost or
  // changed by the reader.
  SaveLoadData back;
  Read(text, back);
  EXPECT_EQ(SaveText(back), text);
}

// Both ends of the 32-bit range must be accepted, as a stored value and as a list element. The
// OddValues cases hold the first numbers beyond each end.
TEST(SaveText, ExtremeIntegersRoundTrip) {
  SaveLoadData data;
  data.Game.Level.value = INT32_MIN;
  data.Game.Coins.value = INT32_MAX;
  data.TutorialData.Passed.value = {INT32_MIN, INT32_MAX};
  SaveLoadData back;
  Read(SaveText(data), back);
  EXPECT_EQ(back.Game.Level.Value(), INT32_MIN);
  EXPECT_EQ(back.Game.Coins.Value(), INT32_MAX);
  EXPECT_EQ(back.TutorialData.Passed.Value(), (std::vector<int32_t>{INT32_MIN, INT32_MAX}));
}

// "Settings" is missing as a whole and "CurSkinId" within a section that is present. Both keep
// what the constructor gave them, and the next write fills the gaps in.
TEST(ReadSaveText, MissingSectionKeepsItsDefaultsAndIsWrittenAgain) {
  SaveLoadData data;
  Read(R"({"Game":{"Level":{"Value":4},"Coins":{"Value":250}},"TutorialData":{"Passed":{"Value":[3]}}})", data);
  EXPECT_EQ(data.Game.Level.Value(), 4);
  EXPECT_EQ(data.Game.Coins.Value(), 250);
  EXPECT_EQ(data.Game.CurSkinId.Value(), 1);
  EXPECT_TRUE(data.Settings.SoundEnabled.Value());
  EXPECT_TRUE(data.Settings.VibrationEnabled.Value());
  EXPECT_NE(SaveText(data).find(R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}})"),
            std::string::npos);
}

// The unknown keys sit at three levels: beside the sections, inside a section and inside a stored
// value. The document has no place to hold them, so reading and writing once removes them from the
// text.
TEST(ReadSaveText, UnknownKeysAreIgnoredAndDropped) {
  SaveLoadData data;
  Read(R"({"Version":7,"Game":{"Level":{"Value":2,"Extra":true},"Gems":{"Value":9}},"Deep":{"a":[[[{"b":1}]]]}})",
       data);
  EXPECT_EQ(data.Game.Level.Value(), 2);
  const std::string text = SaveText(data);
  EXPECT_EQ(text.find("Version"), std::string::npos);
  EXPECT_EQ(text.find("Gems"), std::string::npos);
  EXPECT_EQ(text.find("Extra"), std::string::npos);
  EXPECT_EQ(text.find("Deep"), std::string::npos);
}

// Each case stores one odd value; the field it names keeps its default, the rest of the text is
// read as usual (Coins is set to 7 in every case to show that).
struct OddValue {
  const char* name;
  // Pasted unchanged between `{"Game":` and `}` by the test, so it must be a complete JSON value.
  const char* game;  // the "Game" section, with "Coins" 7 and one odd "Level"
};
// GoogleTest finds this overload by the type's namespace and prints the case name in its messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const OddValue& c, std::ostream* os) { *os << c.name; }

class OddValues : public ::testing::TestWithParam<OddValue> {};

TEST_P(OddValues, KeepTheFieldsDefault) {
  SaveLoadData data;
  Read(std::string(R"({"Game":)") + GetParam().game + "}", data);
  // None of the cases stores a plain 0, so 0 here can only be the default and not a value taken
  // from the text.
  EXPECT_EQ(data.Game.Level.Value(), 0);
  EXPECT_EQ(data.Game.Coins.Value(), 7);
}

// 5.0 is refused although it is whole, and "value" in lower case is not the key "Value".
// 2147483648 is INT32_MAX + 1 and -2147483649 is INT32_MIN - 1: numbers out of range are neither
// clamped nor wrapped. The case names become parts of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ReadSaveText, OddValues,
    ::testing::Values(OddValue{"Text", R"({"Level":{"Value":"5"},"Coins":{"Value":7}})"},
                      OddValue{"Flag", R"({"Level":{"Value":true},"Coins":{"Value":7}})"},
                      OddValue{"Real", R"({"Level":{"Value":5.5},"Coins":{"Value":7}})"},
                      OddValue{"RealWhole", R"({"Level":{"Value":5.0},"Coins":{"Value":7}})"},
                      OddValue{"Null", R"({"Level":{"Value":null},"Coins":{"Value":7}})"},
                      OddValue{"List", R"({"Level":{"Value":[5]},"Coins":{"Value":7}})"},
                      OddValue{"BareNumber", R"({"Level":5,"Coins":{"Value":7}})"},
                      OddValue{"NoValueKey", R"({"Level":{"value":5},"Coins":{"Value":7}})"},
                      OddValue{"AboveInt32", R"({"Level":{"Value":2147483648},"Coins":{"Value":7}})"},
                      OddValue{"BelowInt32", R"({"Level":{"Value":-2147483649},"Coins":{"Value":7}})"},
                      OddValue{"AboveInt64", R"({"Level":{"Value":99999999999999999999},"Coins":{"Value":7}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The number 0 does not count as false: SoundEnabled stays true, while the real flag next to it is
// read. A list in place of "Game" and an object in place of the "Items" list leave their defaults
// as well.
TEST(ReadSaveText, WrongTypedFlagAndSectionKeepDefaults) {
  SaveLoadData data;
  Read(R"({"Settings":{"SoundEnabled":{"Value":0},"VibrationEnabled":{"Value":false}},"Game":[1,2],)"
       R"("ShopData":{"Items":{"IsUnlocked":{"Value":true}}}})",
       data);
  EXPECT_TRUE(data.Settings.SoundEnabled.Value());
  EXPECT_FALSE(data.Settings.VibrationEnabled.Value());
  EXPECT_EQ(data.Game.CurSkinId.Value(), 1);
  EXPECT_TRUE(data.ShopData.Items.empty());
}

// An odd element is dropped without ending the list, and the order of the others stays. 4294967296
// is 2^32, which would turn into a second 0 if it were cut to 32 bits, so {2, 0, 1} also shows
// that it was refused.
TEST(ReadSaveText, ListItemsAreAppendedAndOddItemsSkipped) {
  SaveLoadData data;
  Read(R"({"TutorialData":{"Passed":{"Value":[2,"x",0,4294967296,1.5,1]}},)"
       R"("ShopData":{"Items":[{"IdRef":{"Value":5},"SkinId":{"Value":3}},7,{"IsUnlocked":{"Value":true}}]}})",
       data);
  EXPECT_EQ(data.TutorialData.Passed.Value(), (std::vector<int32_t>{2, 0, 1}));
  ASSERT_EQ(data.ShopData.Items.size(), 2u);
  EXPECT_EQ(data.ShopData.Items[0]->IdRef.Value(), 5);
  EXPECT_EQ(data.ShopData.Items[0]->SkinId.Value(), 3);
  EXPECT_FALSE(data.ShopData.Items[0]->IsUnlocked.Value());
  // This is the third element of the stored list. The 7 before it was skipped, so positions in
  // memory and in the text differ from there on.
  EXPECT_TRUE(data.ShopData.Items[1]->IsUnlocked.Value());
  EXPECT_EQ(data.ShopData.Items[1]->IdRef.Value(), 0);
}

TEST(ReadSaveText, RepeatedKeyTakesTheLastOne) {
  SaveLoadData data;
  Read(R"({"Game":{"Coins":{"Value":1},"Coins":{"Value":2}}})", data);
  EXPECT_EQ(data.Game.Coins.Value(), 2);
}

struct Unreadable {
  const char* name;
  std::string text;
  // Matched as a part of the message, so the parser's own details may follow it.
  const char* reason;  // a fragment of the problem
};
void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class UnreadableTexts : public ::testing::TestWithParam<Unreadable> {};

// The 42 set beforehand differs from both the default 0 and the 5 held by some of the texts. It
// survives only if a refused text neither resets the document nor fills it halfway, as could
// happen with "Truncated", where Coins comes before the break.
TEST_P(UnreadableTexts, AreRefusedAndLeaveTheDocumentUntouched) {
  SaveLoadData data;
  data.Game.Coins.value = 42;
  std::string problem;
  EXPECT_FALSE(ReadSaveText(GetParam().text, data, problem));
  EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
  EXPECT_EQ(data.Game.Coins.Value(), 42);
  EXPECT_TRUE(data.ShopData.Items.empty());
}

// The hundred thousand brackets are never closed, yet the reason must be the depth: the limit has
// to stop the reader before it reaches the end of the text. A reader that recursed once per
// bracket could run out of stack here.
INSTANTIATE_TEST_SUITE_P(
    ReadSaveText, UnreadableTexts,
    ::testing::Values(
        Unreadable{"Garbage", "\x01garbage\xff{{", "not JSON"},
        Unreadable{"Truncated", R"({"Game":{"Coins":{"Value":5})", "not JSON"},
        Unreadable{"TrailingText", R"({"Game":{}} and more)", "not JSON"},
        Unreadable{"Array", R"([{"Game":{"Coins":{"Value":5}}}])", "not a JSON object"},
        Unreadable{"Number", "17", "not a JSON object"},
        Unreadable{"HundredThousandBrackets", std::string(100000, '['), "nested deeper"},
        Unreadable{"DeepObjects", [] {
                     // Builds `{"a":{"a":...1...}}` with as many closing braces as opening ones.
                     // It is well-formed JSON, so the depth is the one ground for refusing it.
                     std::string s;
                     for (int i = 0; i < 100000; ++i) s += R"({"a":)";
                     return s + "1" + std::string(100000, '}');
                   }(),
                   "nested deeper"},
        Unreadable{"JustTooDeep", std::string(kMaxSaveDepth + 1, '[') + std::string(kMaxSaveDepth + 1, ']'),
                   "nested deeper"}),
    [](const auto& info) { return std::string(info.param.name); });

// The outer object takes one level itself, so kMaxSaveDepth - 1 brackets inside it reach the limit
// exactly. They stand under an unknown key: ignored values count towards the depth too.
TEST(ReadSaveText, NestingUpToTheLimitIsRead) {
  SaveLoadData data;
  const std::string deep = std::string(kMaxSaveDepth - 1, '[') + std::string(kMaxSaveDepth - 1, ']');
  Read(R"({"Game":{"Coins":{"Value":3}},"Later":)" + deep + "}", data);
  EXPECT_EQ(data.Game.Coins.Value(), 3);
}

// The paths of the values the reader had to default: what the next write would lose.
struct Defaulted {
  const char* name;
  std::string text;
  // In the order of the text, with list positions counted from 0.
  std::vector<std::string> paths;
};
void PrintTo(const Defaulted& c, std::ostream* os) { *os << c.name; }

class DefaultedValues : public ::testing::TestWithParam<Defaulted> {};

TEST_P(DefaultedValues, AreNamedByTheirPath) {
  SaveLoadData data;
  std::string problem;
  std::vector<std::string> defaulted;
  // Stops the test on a refused text, since the list of paths would say nothing then. The fourth
  // argument is optional; the tests above leave it out.
  ASSERT_TRUE(ReadSaveText(GetParam().text, data, problem, &defaulted)) << problem;
  EXPECT_EQ(defaulted, GetParam().paths);
}

// Keys that are missing or unknown do not count as defaulted, because no known value was given up.
// A section of the wrong type is named once, without its fields. List positions are those in the
// text: in "OddShopItems" the second item is [1], although it becomes the first one in memory.
INSTANTIATE_TEST_SUITE_P(
    ReadSaveText, DefaultedValues,
    ::testing::Values(
        Defaulted{"FreshDocument", kFresh, {}},
        Defaulted{"MissingKeysAndUnknownKeys", R"({"Game":{"Extra":{"Value":"x"}},"Other":[]})", {}},
        Defaulted{"CoinsBeyond32Bits", R"({"Game":{"Coins":{"Value":9999999999}}})", {"Game.Coins"}},
        Defaulted{"LevelAsAText", R"({"Game":{"Level":{"Value":"7"}}})", {"Game.Level"}},
        Defaulted{"StoredValueWithoutValue", R"({"Settings":{"SoundEnabled":{},"VibrationEnabled":1}})",
                  {"Settings.SoundEnabled", "Settings.VibrationEnabled"}},
        Defaulted{"SectionNotARecord", R"({"Settings":[],"TutorialData":3})", {"Settings", "TutorialData"}},
        Defaulted{"OddListItems", R"({"TutorialData":{"Passed":{"Value":[1,"2",3.5]}}})",
                  {"TutorialData.Passed[1]", "TutorialData.Passed[2]"}},
        Defaulted{"OddShopItems", R"({"ShopData":{"Items":[7,{"IdRef":{"Value":true}}]}})",
                  {"ShopData.Items[0]", "ShopData.Items[1].IdRef"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list and an unknown id both give null. Two items share id 9, and the skin 2 of the
// earlier one shows which was returned.
TEST(ShopData, FindByIdReturnsTheFirstMatchOrNone) {
  ShopData shop;
  EXPECT_EQ(shop.FindById(1), nullptr);
  shop.Items.push_back(std::make_unique<ShopItemData>(4, 1));
  shop.Items.push_back(std::make_unique<ShopItemData>(9, 2));
  shop.Items.push_back(std::make_unique<ShopItemData>(9, 3));
  ASSERT_NE(shop.FindById(9), nullptr);
  EXPECT_EQ(shop.FindById(9)->SkinId.Value(), 2);
  EXPECT_EQ(shop.FindById(5), nullptr);
}

TEST(ShopData, FindBySkinIdMatchesTheSkinNotTheItemAndSkipsEmptyRecords) {
  ShopData shop;
  EXPECT_EQ(shop.FindBySkinId(1), nullptr);
  // The list may hold a null pointer, so the search has to test each item before it looks at its
  // skin.
  shop.Items.push_back(nullptr);
  shop.Items.push_back(std::make_unique<ShopItemData>(2, 7));
  shop.Items.push_back(std::make_unique<ShopItemData>(3, 7));
  ASSERT_NE(shop.FindBySkinId(7), nullptr);
  EXPECT_EQ(shop.FindBySkinId(7)->IdRef.Value(), 2);
  EXPECT_EQ(shop.FindBySkinId(2), nullptr);  // an item id, not a skin
}

// Items 0 to 3 are made and item 1 is unlocked, which leaves 0, 2 and 3. The results are compared
// as addresses: they point to the list's own items, which the list goes on owning.
TEST(ShopData, GetLockedItemsKeepsOrderAndLeavesItemsAlone) {
  ShopData shop;
  for (int i = 0; i < 4; ++i) shop.Items.push_back(std::make_unique<ShopItemData>(i, i + 1));
  shop.Items[1]->IsUnlocked.value = true;
  auto locked = shop.GetLockedItems();
  ASSERT_EQ(locked.size(), 3u);
  EXPECT_EQ(locked[0], shop.Items[0].get());
  EXPECT_EQ(locked[1], shop.Items[2].get());
  EXPECT_EQ(locked[2], shop.Items[3].get());
  EXPECT_EQ(shop.Items.size(), 4u);

  for (auto& item : shop.Items) item->IsUnlocked.value = true;
  EXPECT_TRUE(shop.GetLockedItems().empty());
}

}  // namespace

namespace {

// The keys missing from a text, or unknown to this version: a text it did not write whole.
struct Gap {
  const char* name;
  std::string text;
  // A path followed by " missing" or " unknown".
  std::vector<std::string> gaps;
};
void PrintTo(const Gap& c, std::ostream* os) { *os << c.name; }

class KeyGaps : public ::testing::TestWithParam<Gap> {};

TEST_P(KeyGaps, AreNamedByTheirPath) {
  SaveLoadData data;
  std::string problem;
  std::vector<std::string> defaulted, gaps;
  ASSERT_TRUE(ReadSaveText(GetParam().text, data, problem, &defaulted, &gaps)) << problem;
  EXPECT_EQ(gaps, GetParam().gaps);
}

// Replaces the first occurrence only, in a copy of the text. `from` has to occur in it: otherwise
// find gives npos and replace throws std::out_of_range.
std::string Changed(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// A changed key counts twice, as the known key that is missing and as the unknown one in its
// place. A missing section is named once, without the fields in it. `{"Value":true}` first occurs
// at SoundEnabled, because TutorialShown is false, so the extra key is reported there.
INSTANTIATE_TEST_SUITE_P(
    ReadSaveText, KeyGaps,
    ::testing::Values(
        Gap{"FreshDocument", kFresh, {}},
        Gap{"AByteChangedInAKey", Changed(kFresh, "\"Coins\"", "\"Coin5\""), {"Game.Coins missing", "Game.Coin5 unknown"}},
        Gap{"ASectionMissing", Changed(kFresh, R"(,"TutorialData":{"Passed":{"Value":[]}})", ""),
            {"TutorialData missing"}},
        Gap{"AnExtraKeyInAStoredValue", Changed(kFresh, R"({"Value":true})", R"({"Value":true,"Old":1})"),
            {"Settings.SoundEnabled.Old unknown"}},
        Gap{"AShopItemWithoutItsSkin", Changed(kFresh, R"("Items":[])", R"("Items":[{"IsUnlocked":{"Value":true},"IdRef":{"Value":4}}])"),
            {"ShopData.Items[0].SkinId missing"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
