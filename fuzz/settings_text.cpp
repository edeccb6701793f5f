// Fuzz target: the settings reader and the --ads values. Any text is read without a crash; a
// refused text gets one line and leaves the settings as they were; accepted values are in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

  AdSimulation simulation;
  if (ParseAdSimulation(text, simulation, error)) CheckSimulation(simulation);
  return 0;
}
