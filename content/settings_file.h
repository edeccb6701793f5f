// Settings: the values the game reads at start that are not rules of the game: the ad network's
// key and ad unit identifiers, the reachability probe address, the interstitial interval and
// the simulated ad network's behaviour. They come from content/settings.json (built into the
// program), then from the user's settings file, then from --settings PATH, each overriding the
// keys it names; --ads overrides the simulation values last.
//
// The file is one JSON object; every key is optional:
//   "sdkKey"                86 letters, digits, '-' or '_' (a secret: never logged or echoed)
//   "interstitialAdUnitId", "rewardedAdUnitId", "bannerAdUnitId"   non-empty texts
//   "echoServer"            an http:// or https:// address
//   "interstitialInterval"  seconds, 0 or more
//   "adNetwork"             an object with the values of AdSimulation (see ad_simulation.h)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/ad_simulation.h"

struct GameSettings {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  std::string echoServer;
  float interstitialInterval = 30;
  AdSimulation adNetwork;
};

// Reads the settings text `text` of the file `name` over `into`. False, with `error` set to one
// line naming the file and the field (and never the key's value), when the text does not parse
// or a field is wrong; `into` is then unchanged.
bool ReadSettingsText(std::string_view text, const std::string& name, GameSettings& into, std::string& error);

// The largest settings file read, in bytes: far above any real one.
inline constexpr uint64_t kMaxSettingsFileBytes = 1u << 20;

// Reads the file at `path` the same way; a file that cannot be read (missing, not a regular file,
// larger than kMaxSettingsFileBytes) is an error too.
bool ReadSettingsFile(const std::string& path, GameSettings& into, std::string& error);

// The built-in content/settings.json.
std::string_view BuiltInSettingsText();
// The built-in settings, read; an error in them is reported as for a file.
bool ReadBuiltInSettings(GameSettings& into, std::string& error);

// The user's settings file: $XDG_CONFIG_HOME/cashlane/settings.json, else
// ~/.config/cashlane/settings.json ("" when neither variable is set).
std::string UserSettingsPath();

// The whole chain: the built-in settings, the user's settings file when it exists
// (`userPath`, "" none), the file `overridePath` when given (it must exist), then the
// simulation values of `adsOption` ("" none; "name=value,..."). False with `error` set to one
// line at the first problem.
bool LoadGameSettings(const std::string& userPath, const std::string& overridePath, const std::string& adsOption,
                      GameSettings& into, std::string& error);

// True when `key` has the form of an ad network key.
bool IsValidSdkKey(std::string_view key);
