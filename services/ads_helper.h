// AdsHelper: the one component that talks to the ad network. It initialises the network before
// its first frame, keeps one interstitial and one rewarded video loaded (reloading after every
// showing, retrying failed loads after 2, 4, 8 ... seconds), shows an interstitial between
// levels at most once per `interstitialInterval`, shows rewarded videos and pays their reward
// through a callback, and reports every availability test, start and end of a video to
// analytics, each report carrying the outcome of a reachability check ("connection"). A report
// is written when its check answers or times out, in the order the checks started; reports still
// waiting when the controller goes (the game quits) are written then, without a connection.
//
// Rewarded-video protocol for the panels: call IsRewardedReady(placement) ("GetGiftButton" for
// the win bonus and the skin gift, "GetSkinButton" for the shop's coins); only when it returns
// true call ShowRewarded(callback). The callback is called once, with true, when the reward is
// granted (the video was watched to the end), and never otherwise: an early close, a failed
// display or a declined offer simply never call it. It arrives after the ad has closed, from
// the frame loop, never inside ShowRewarded.
//
// How a bot or a test acts on a shown ad (see platform/ads/ad_overlay.h): while an ad shows,
// `AdOverlay::Find()` returns the overlay and the game is held (no game time passes, input
// reaches only the overlay).
// - watch to the end: wait until `overlay->Finished()`, then press the close control at
//   `overlay->CloseControlPosition()` with Pointer::Press and Pointer::Release (a rewarded ad
//   grants its reward when its countdown has run out);
// - close early: press the close control as soon as `overlay->CloseControlShown()` (a few
//   seconds in), before `Finished()`: a rewarded ad then reports "canceled" and pays nothing;
// - decline: do not take the offer: press the panel's own "no thanks" control, or simply never
//   call ShowRewarded after IsRewardedReady.
// An interstitial is closed the same way once its close control shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/component.h"
#include "platform/core/date_time.h"
#include "platform/core/event.h"

class AdsHelper : public Component {
 public:
  // The single instance: the first one created stays, and lives across scene loads.
  static AdsHelper* Instance();

  // ---- Authored fields and settings (set by the scene builder before the component wakes)
  float interstitialInterval = 30;   // seconds between two interstitial attempts
  std::string interstitialAdUnitId;  // ad unit identifiers
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  std::string sdkKey;                // a secret: never logged
  std::string echoServer;            // the reachability probe address (http or https)
  AdNetwork* network = nullptr;      // the ad network; outlives this component
  const DateTimeSource* dateTime = nullptr;  // "now" for the interstitial pacing; null: the system clock

  // ---- State
  ConsentDialogState InitState() const { return initState_; }
  bool Inited() const { return inited_; }
  Event<> OnInited;  // after the network's initialisation has been handled

  // A rewarded video was started and its reward not yet paid.
  bool RewardedIsActive = false;
  // The placement given to the last IsRewardedReady; labels the reports of the video that follows.
  std::string RewardedPlacement;
  // "canceled" until a reward is granted, then "watched"; back to "canceled" once the video's end
  // report has taken it (at the hidden event; a reward after that goes to the waiting report).
  std::string rewardedStatus = "canceled";
  int interstitialRetryAttempt = 0;  // consecutive failed loads of each format
  int rewardedRetryAttempt = 0;
  // The last interstitial attempt or granted reward; the earliest representable time at Init.
  DateTimePoint interstitialTimer = DateTimePoint::min();

  // ---- Operations
  // Initialises the network once; later calls return at once. Called before the first frame.
  void Init();
  // Shows an interstitial when the interval has passed since the last attempt or reward, the
  // stored level value is above 5 and one is loaded. Every attempt past the time test uses up
  // the interval.
  void ShowInterstitial();
  // Whether a rewarded video is ready; remembers the placement and reports the availability.
  bool IsRewardedReady(const std::string& _place);
  // Shows the ready rewarded video; `_cb` gets true once if the reward is granted.
  void ShowRewarded(std::function<void(bool)> _cb);
  // A HEAD request to `echoServer` with a timeout in seconds; calls `callback` with true only
  // for a 200 answer without a transport or HTTP error. Start it on a component.
  static Routine CheckInternetConnection(std::function<void(bool)> callback, int timeout, std::string echoServer);
  void ShowBanner();
  void HideBanner();

  // The largest retry exponent: 2^30 s is the longest delay (about 34 years); past it the delay
  // stays there instead of overflowing into an immediate retry.
  static constexpr int kMaxRetryExponent = 30;
  // 2^n seconds for the n-th consecutive failure, n capped at kMaxRetryExponent.
  static double RetryDelaySeconds(int attempt);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "AdsHelper"; }

 private:
  friend class AdsHelperTestAccess;

  DateTimePoint Now() const;
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  Routine InvokeLoad(AdFormat format, double delaySeconds);
  // A report sent when its reachability check completes. It carries the placement and result of
  // its own ad event: a report that waits long (a slow probe, or the game quitting) still tells
  // what happened then, whatever videos came after.
  enum class Placement { None, AfterLevel, Rewarded };
  struct Report {
    const char* eventName;
    const char* adType;
    Placement placement;
    const char* result;
    bool resultIsRewardedStatus;  // the result is `rewardedStatus`, then reset to "canceled"
  };
  void ReportAfterCheck(int timeout, Report report);
  // The reports whose checks have not all been written, in the order the checks started.
  struct PendingReport {
    uint64_t id;
    const char* eventName;
    const char* adType;
    bool hasPlacement;
    std::string placement;
    std::string result;
    bool answered = false;  // the check is done: `connected` holds its outcome
    bool connected = false;
  };
  void CheckAnswered(uint64_t id, bool connected);
  // Writes the leading reports whose checks are done, so that the file keeps the start order.
  void SendAnsweredReports();
  static void SendReportNow(const PendingReport& pending, bool connected);

  // Network events.
  void OnSdkInitialized(const AdNetworkConfiguration& configuration);
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const AdError& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const AdError& error);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId);
  void OnInterstitialAdWatchedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdError& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& error);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward);

  static AdsHelper* instance;
  bool Initialized = false;
  bool inited_ = false;
  ConsentDialogState initState_ = ConsentDialogState::Undetermined;
  std::function<void(bool)> RewardedCB;
  std::deque<PendingReport> pendingReports_;
  uint64_t nextReportId_ = 0;
  // The end report of the last rewarded video while it waits for its check: a reward that comes
  // after the video was hidden still makes it "watched".
  uint64_t lastRewardedEndReport_ = 0;
  bool rewardedEndPending_ = false;
};
