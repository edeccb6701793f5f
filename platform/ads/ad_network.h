// AdNetwork: the ad mediation service as the game sees it: a key, an initialisation that
// reports back once, and per format (interstitial, rewarded) load, ready test and show with
// their events, plus the banner operations.
//
// Guarantees every implementation keeps:
// - events are raised on the main thread, from the frame loop, never inside the call that
//   caused them (a Load or Show returns before any of its events is raised);
// - OnInitialized is raised once, when the initialisation has completed;
// - IsReady is true when an ad of that unit is loaded and no ad is on screen, so that a Show
//   call will play it (unless its display fails, which raises OnDisplayFailed);
// - a rewarded ad raises OnRewardReceived once per granted reward (only when watched to the
//   end), before or after its OnHidden.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/math/color.h"

enum class AdFormat { Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);  // "interstitial" or "rewarded"

// The consent dialog state the service reports with its initialisation.
enum class ConsentDialogState { Undetermined, Applies, DoesNotApply };

struct AdNetworkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Undetermined;
};

// Why a load or a show failed. The game does not inspect it; it goes into log lines.
struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

// The events of one ad format. Every event names the ad unit it is about.
struct AdFormatEvents {
  Event<const std::string&> OnLoaded;
  Event<const std::string&, const AdError&> OnLoadFailed;
  Event<const std::string&, const AdError&> OnDisplayFailed;
  Event<const std::string&> OnDisplayed;
  Event<const std::string&> OnClicked;   // rewarded only
  Event<const std::string&> OnHidden;
  Event<const std::string&, const AdReward&> OnRewardReceived;  // rewarded only
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  Event<const AdNetworkConfiguration&> OnInitialized;
  AdFormatEvents interstitial;
  AdFormatEvents rewarded;
  AdFormatEvents& EventsOf(AdFormat format) { return format == AdFormat::Interstitial ? interstitial : rewarded; }

  // The key is a secret: implementations never log or show it.
  virtual void SetKey(const std::string& key) = 0;
  virtual void Initialize() = 0;

  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};
