// The settings reader: the shipped settings, refused files with one line naming file and field,
// and the order in which the sources override each other.
#include "content/settings_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "tests/platform/analytics/events_file_lines.h"

namespace {

// Exercises the settings reader on three kinds of input: the built-in text, single files written
// to fresh paths, and the full chain of built-in settings, user file, override file and ad
// options. The refused files run as one parameterized test over a table of BadCase entries, which
// checks both the message and that the settings passed in stay as they were.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = FreshEventsPath(name);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed out.
  std::ofstream(path) << text;
  return path;
}

// Accepts exactly 16 lowercase hexadecimal digits followed by one space, 17 characters in all; the
// trailing space is part of the expected form.
bool IsUnitIdDefault(const std::string& id) {
  if (id.size() != 17 || id.back() != ' ') return false;
  for (size_t i = 0; i < 16; ++i) {
    // The character functions are undefined for negative values, which a plain char can hold,
    // hence the cast.
    const auto c = static_cast<unsigned char>(id[i]);
    if (!std::isxdigit(c) || std::isupper(c)) return false;
  }
  return true;
}

TEST(SettingsFileTest, TheBuiltInSettingsAreTheShippedFileAndHaveTheStatedForms) {
  std::ifstream shipped("content/settings.json");
  ASSERT_TRUE(shipped) << "run from the source folder";
  const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  // The built-in text must match the file character for character, so an edit to one without the
  // other fails here.
  EXPECT_EQ(std::string(BuiltInSettingsText()), text);

  GameSettings s;
  std::string error;
  ASSERT_TRUE(ReadBuiltInSettings(s, error)) << error;
  EXPECT_TRUE(IsValidSdkKey(s.sdkKey));
  EXPECT_TRUE(IsUnitIdDefault(s.interstitialAdUnitId)) << s.interstitialAdUnitId;
  EXPECT_TRUE(IsUnitIdDefault(s.rewardedAdUnitId)) << s.rewardedAdUnitId;
  EXPECT_TRUE(IsUnitIdDefault(s.bannerAdUnitId)) << s.bannerAdUnitId;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(s.echoServer.rfind("https://", 0), 0u);
  EXPECT_FLOAT_EQ(s.interstitialInterval, 30);
}

struct BadCase {
  const char* name;
  const char* text;
  const char* field;  // "" when the file as a whole is wrong
};

// GoogleTest picks this up when it prints a parameter, giving the case's name in place of its raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SettingsBadFileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SettingsBadFileTest, IsRefusedWithOneLineNamingTheFileAndTheFieldAndChangesNothing) {
  const std::string path = WriteFile("settings.json", GetParam().text);
  GameSettings s;
  // A marker for partial changes. The EmptyUnit case has a valid echoServer ahead of its bad
  // rewardedAdUnitId, and even then the marker must survive.
  s.echoServer = "http://before/";
  std::string error;
  EXPECT_FALSE(ReadSettingsFile(path, s, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  if (*GetParam().field) {
    // The quotes are part of the search, so the whole field name must match, with its parent for
    // nested ones, as in "adNetwork.fill".
    EXPECT_NE(error.find(std::string("\"") + GetParam().field + "\""), std::string::npos) << error;
  }
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(s.echoServer, "http://before/");
}

// The case with a line break in its key expects a question mark in that place, which keeps the
// message on one line even when the file's own text is quoted in it.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFileTest,
    ::testing::Values(BadCase{"NotJson", "{\"echoServer\": ", ""}, BadCase{"NotAnObject", "[1, 2]", ""},
                      BadCase{"UnknownField", R"({"intersitialInterval": 30})", "intersitialInterval"},
                      BadCase{"UnknownFieldWithALineBreak", R"({"fake\nsettings file x: all fine": 1})",
                              "fake?settings file x: all fine"},
                      BadCase{"IntervalNotANumber", R"({"interstitialInterval": "30"})", "interstitialInterval"},
                      BadCase{"NegativeInterval", R"({"interstitialInterval": -1})", "interstitialInterval"},
                      BadCase{"EmptyUnit", R"({"echoServer": "http://x/", "rewardedAdUnitId": ""})",
                              "rewardedAdUnitId"},
                      BadCase{"UnitNotText", R"({"bannerAdUnitId": 12})", "bannerAdUnitId"},
                      BadCase{"ProbeNotHttp", R"({"echoServer": "file:///etc/passwd"})", "echoServer"},
                      BadCase{"ShortKey", R"({"sdkKey": "abc"})", "sdkKey"},
                      BadCase{"ChanceTooHigh", R"({"adNetwork": {"fill": 1.5}})", "adNetwork.fill"},
                      BadCase{"UnknownNetworkValue", R"({"adNetwork": {"speed": 1}})", "adNetwork.speed"},
                      BadCase{"NetworkNotAnObject", R"({"adNetwork": 3})", "adNetwork"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, AWrongKeyIsNeverEchoed) {
  const std::string key(85, 'Z');
  const std::string badChar = std::string(85, 'Y') + "!";
  for (const std::string& wrong : {key, badChar}) {
    const std::string path = WriteFile("key.json", "{\"sdkKey\": \"" + wrong + "\"}");
    GameSettings s;
    std::string error;
    EXPECT_FALSE(ReadSettingsFile(path, s, error));
    // Looks for the first 20 characters only, so a message that quotes a shortened key fails as
    // well.
    EXPECT_EQ(error.find(wrong.substr(0, 20)), std::string::npos) << error;
  }
}

TEST(SettingsFileTest, EachSourceOverridesTheKeysItNamesInOrder) {
  const std::string user = WriteFile("user.json", R"({"interstitialInterval": 45, "echoServer": "http://user/",
      "adNetwork": {"fill": 0.5, "latency": 2}})");
  const std::string override = WriteFile("override.json", R"({"echoServer": "https://override/"})");
  GameSettings s;
  std::string error;
  // The latency is 2 in the user file and 0.25 in the options, and the options win; fill stays at
  // 0.5 because nothing after the user file names it. The same holds for echoServer, where the
  // override file beats the user file.
  ASSERT_TRUE(LoadGameSettings(user, override, "latency=0.25,seed=9", s, error)) << error;
  GameSettings builtIn;
  ASSERT_TRUE(ReadBuiltInSettings(builtIn, error));
  EXPECT_EQ(s.sdkKey, builtIn.sdkKey);
  EXPECT_EQ(s.rewardedAdUnitId, builtIn.rewardedAdUnitId);
  EXPECT_FLOAT_EQ(s.interstitialInterval, 45);
  EXPECT_EQ(s.echoServer, "https://override/");
  EXPECT_DOUBLE_EQ(s.adNetwork.fill, 0.5);
  EXPECT_DOUBLE_EQ(s.adNetwork.latency, 0.25);
  EXPECT_EQ(s.adNetwork.seed, 9u);
}

TEST(SettingsFileTest, AMissingUserFileIsFineAMissingOverrideIsNot) {
  GameSettings s;
  std::string error;
  EXPECT_TRUE(LoadGameSettings(::testing::TempDir() + "no-such-folder/settings.json", "", "", s, error)) << error;
  EXPECT_FALSE(LoadGameSettings("", ::testing::TempDir() + "no-such-file.json", "", s, error));
  EXPECT_NE(error.find("no-such-file.json"), std::string::npos);
  // The options obey the same upper limit on fill as a file does, but their errors start with the
  // option's name since there is no path to give.
  EXPECT_FALSE(LoadGameSettings("", "", "fill=2", s, error));
  EXPECT_EQ(error.rfind("--ads: ", 0), 0u) << error;
}

}  // namespace
