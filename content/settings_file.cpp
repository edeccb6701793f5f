// The settings reader.
#include "content/settings_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

#include "platform/files/input_file.h"
#include "platform/log/log.h"

namespace {

using Json = nlohmann::json;

// The error text for "sdkKey" in ReadSettingsText spells this length out as 86, so the two must
// change together.
constexpr size_t kSdkKeyLength = 86;
// In seconds; the "interstitialInterval" error text repeats this bound as 1000000000.
constexpr double kMaxInterval = 1e9;

// The field may be an arbitrary key out of the file, so it goes through Log::OneLine like the
// name; `problem` is inserted as it stands, so callers must pass a single line.
std::string FieldError(const std::string& name, const std::string& field, const std::string& problem) {
  return "settings file " + Log::OneLine(name) + ": field \"" + Log::OneLine(field) + "\": " + problem;
}

bool ReadText(const Json& value, const std::string& name, const std::string& field, std::string& out,
              std::string& error) {
  // The type test has to come first: get_ref throws when the value is not a string.
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    error = FieldError(name, field, "expected a non-empty text");
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool ReadNumber(const Json& value, const std::string& name, const std::string& field, double& out,
                std::string& error) {
  // Integers and fractions both pass; true, null and a quoted "5" do not.
  if (!value.is_number()) {
    error = FieldError(name, field, "expected a number");
    return false;
  }
  out = value.get<double>();
  return true;
}

// Writes straight into `into` key by key, so a failure at the third key leaves the first two
// applied. ReadSettingsText therefore passes its working copy. Values the block does not name stay
// as they were.
bool ReadAdNetwork(const Json& block, const std::string& name, AdSimulation& into, std::string& error) {
  if (!block.is_object()) {
    error = FieldError(name, "adNetwork", "expected an object");
    return false;
  }
  for (const auto& [key, value] : block.items()) {
    const std::string field = "adNetwork." + key;
    double number = 0;
    if (!ReadNumber(value, name, field, number, error)) return false;
    std::string problem;
    // Which keys exist and what they accept is decided there; here its complaint only gains the
    // file and field, as in "adNetwork.<key>".
    if (!SetAdSimulationValue(key, number, into, problem)) {
      error = FieldError(name, field, problem);
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsValidSdkKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  for (char c : key) {
    // Explicit ranges keep the test to ASCII whatever the locale, which isalnum would not.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool ReadSettingsText(std::string_view text, const std::string& name, GameSettings& into, std::string& error) {
  // With exceptions off, bad input comes back as a discarded value, tested next, instead of a
  // throw.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "settings file " + Log::OneLine(name) + ": not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "settings file " + Log::OneLine(name) + ": expected a JSON object";
    return false;
  }
  // Starting from a copy of `into` keeps the settings this text does not name, which is what lets
  // files be layered; assigning it back only at the end means a wrong last field undoes the good
  // ones before it.
  GameSettings read = into;
  // The library's default object keeps keys sorted, so of two wrong fields the one reported is the
  // first in that order, not in the file.
  for (const auto& [key, value] : root.items()) {
    if (key == "sdkKey") {
      // The value is never echoed: it is a secret.
      if (!value.is_string() || !IsValidSdkKey(value.get_ref<const std::string&>())) {
        error = FieldError(name, key, "expected 86 letters, digits, '-' or '_'");
        return false;
      }
      read.sdkKey = value.get<std::string>();
    } else if (key == "interstitialAdUnitId") {
      if (!ReadText(value, name, key, read.interstitialAdUnitId, error)) return false;
    } else if (key == "rewardedAdUnitId") {
      if (!ReadText(value, name, key, read.rewardedAdUnitId, error)) return false;
    } else if (key == "bannerAdUnitId") {
      if (!ReadText(value, name, key, read.bannerAdUnitId, error)) return false;
    } else if (key == "echoServer") {
      std::string address;
      if (!ReadText(value, name, key, address, error)) return false;
      // rfind from position 0 can match only at the start, so this is a case-sensitive prefix
      // test.
      if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        error = FieldError(name, key, "expected an http:// or https:// address");
        return false;
      }
      read.echoServer = address;
    } else if (key == "interstitialInterval") {
      double seconds = 0;
      if (!ReadNumber(value, name, key, seconds, error)) return false;
      // Negated so that a NaN would be refused as well; checked as a double, before narrowing to
      // float.
      if (!(seconds >= 0 && seconds <= kMaxInterval)) {
        error = FieldError(name, key, "expected seconds from 0 to 1000000000");
        return false;
      }
      read.interstitialInterval = static_cast<float>(seconds);
    } else if (key == "adNetwork") {
      if (!ReadAdNetwork(value, name, read.adNetwork, error)) return false;
    } else {
      // An unknown key fails the whole text, so a misspelt setting is reported rather than
      // silently ignored.
      error = FieldError(name, key, "unknown setting");
      return false;
    }
  }
  into = read;
  return true;
}

bool ReadSettingsFile(const std::string& path, GameSettings& into, std::string& error) {
  const InputFile file = ReadInputFile(path, kMaxSettingsFileBytes);
  if (!file.ok()) {
    error = "settings file " + Log::OneLine(path) + ": " + file.problem;
    return false;
  }
  return ReadSettingsText(file.text, path, into, error);
}

bool ReadBuiltInSettings(GameSettings& into, std::string& error) {
  return ReadSettingsText(BuiltInSettingsText(), "content/settings.json (built in)", into, error);
}

std::string UserSettingsPath() {
  // A variable set to nothing counts as unset: with XDG_CONFIG_HOME empty and HOME=/home/me the
  // result is /home/me/.config/cashlane/settings.json.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::string(config) + "/cashlane/settings.json";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.config/cashlane/settings.json";
  }
  return {};
}

bool LoadGameSettings(const std::string& userPath, const std::string& overridePath, const std::string& adsOption,
                      GameSettings& into, std::string& error) {
  // Begins from the defaults rather than from `into`, so nothing the caller had there survives a
  // success, and a failure leaves it untouched. If the user's file sets interstitialInterval to 60
  // and the override does not name it, 60 stands.
  GameSettings read;
  if (!ReadBuiltInSettings(read, error)) return false;
  if (!userPath.empty()) {
    const InputFile user = ReadInputFile(userPath, kMaxSettingsFileBytes);
    // Only a refused file stops the start; one that is otherwise not ok, such as a missing one, is
    // passed over, unlike the override file below.
    if (user.status == InputFile::Status::Refused) {
      error = "settings file " + Log::OneLine(userPath) + ": " + user.problem;
      return false;
    }
    if (user.ok() && !ReadSettingsText(user.text, userPath, read, error)) return false;
  }
  if (!overridePath.empty() && !ReadSettingsFile(overridePath, read, error)) return false;
  if (!adsOption.empty()) {
    std::string problem;
    // Applied after every file, so these values win over each "adNetwork" block.
    if (!ParseAdSimulation(adsOption, read.adNetwork, problem)) {
      error = "--ads: " + problem;
      return false;
    }
  }
  into = read;
  return true;
}
