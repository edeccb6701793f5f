// Fuzz target: the settings reader and the --ads values. Any text is read without a crash; a
// refused text gets one line and leaves the settings as they were; accepted values are in range.
// The same bytes read from a settings file give the same answer, through the reader of the files
// the game is given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/settings_file.h"
#include "fuzz/fuzz_check.h"

namespace {

void CheckSimulation(const AdSimulation& s) {
  for (double chance : {s.fill, s.loadFailure, s.displayFailure}) {
    FUZZ_CHECK(chance >= 0 && chance <= 1, "a chance in 0..1");
  }
  for (double seconds : {s.initDelay, s.latency, s.rewardedSeconds, s.interstitialSeconds, s.closeAfter}) {
    FUZZ_CHECK(seconds >= 0 && seconds <= 3600, "seconds in 0..3600");
  }
}

// A file of this process in memory-backed storage.
const std::string& FilePath() {
  static const std::string path = [] {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    return (base / ("settings_fuzz." + std::to_string(::getpid()) + ".json")).string();
  }();
  static const bool removed = (std::atexit([] { std::filesystem::remove(FilePath()); }), true);
  (void)removed;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  GameSettings settings;
  settings.echoServer = "http://before/";
  std::string error;
  if (ReadSettingsText(text, "fuzz.json", settings, error)) {
    FUZZ_CHECK(settings.sdkKey.empty() || IsValidSdkKey(settings.sdkKey), "an accepted key has the key's form");
    FUZZ_CHECK(settings.echoServer.rfind("http://", 0) == 0 || settings.echoServer.rfind("https://", 0) == 0,
               "an accepted probe address is http or https");
    FUZZ_CHECK(settings.interstitialInterval >= 0, "an accepted interval is not negative");
    CheckSimulation(settings.adNetwork);
  } else {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refused text gets one line");
    FUZZ_CHECK(settings.echoServer == "http://before/", "a refused text changes nothing");
  }

  GameSettings fromFile;
  fromFile.echoServer = "http://before/";
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  std::string fileError;
  const bool fileRead = ReadSettingsFile(FilePath(), fromFile, fileError);
  FUZZ_CHECK(fileRead == error.empty() || text.size() > kMaxSettingsFileBytes, "a file reads as its text does");
  FUZZ_CHECK(fromFile.echoServer == settings.echoServer && fromFile.adNetwork.seed == settings.adNetwork.seed,
             "a file gives the settings its text gives");

  AdSimulation simulation;
  if (ParseAdSimulation(text, simulation, error)) CheckSimulation(simulation);
  return 0;
}
