// The ad controller: start-up, pacing of interstitials, the rewarded flow, loads and retries,
// and the reports to analytics after each reachability check.
#include "services/ads_helper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/net/http_head.h"
#include "save/sls.h"
#include "services/analytics_helper.h"

// Runs interstitial and rewarded ads on top of the ad network and reports what happened to
// analytics. Start-up subscribes to the network's events once it is initialized, then loads one ad
// of each format; from there each load failure, failed display or hidden ad starts the next load.
// Every report is queued with its texts fixed at that moment, waits for its own reachability
// check, and leaves in the order queued. The rewarded flow spans several events, so the stored
// callback, rewardedStatus and the mark for a waiting end report tie a reward to the right video.
AdsHelper* AdsHelper::instance = nullptr;

namespace {

constexpr int kCheckTimeout = 5;
constexpr int kInterstitialEndTimeout = 7;
constexpr int kMinInterstitialLevel = 5;  // interstitials only above this stored level value
constexpr const char* kLogPrefix = "[ad network] ";
constexpr const char* kAfterLevel = "after_level";

// One report: "ad_type", "placement" (when given), "result", "connection".
void SendReport(const char* eventName, const char* adType, const std::string* placement, const std::string& result,
                bool connected) {
  AnalyticsParams params;
  params.emplace_back("ad_type", adType);
  if (placement) params.emplace_back("placement", *placement);
  params.emplace_back("result", result);
  params.emplace_back("connection", connected ? 1 : 0);
  AnalyticsHelper::SendVendraEvent(eventName, params);
}

}  // namespace

AdsHelper* AdsHelper::Instance() { return instance; }

// The wait doubles with each failure in a row: attempt 1 gives 2 seconds, attempt 3 gives 8. A
// negative attempt counts as 0 and gives 1 second, and from kMaxRetryExponent on the wait stays
// the same.
double AdsHelper::RetryDelaySeconds(int attempt) {
  const int exponent = std::clamp(attempt, 0, kMaxRetryExponent);
  return std::ldexp(1.0, exponent);
}

void AdsHelper::OnCreated() {
  if (instance) return;  // the first one stays
  instance = this;
  object().engine().KeepAcrossLoads(object());
}

// Only the registered controller talks to the network: a second one (a main scene built again)
// would subscribe to every event a second time and load and retry everything twice.
void AdsHelper::OnFirstFrame() {
  if (instance == this) Init();
}

// The game is quitting (nothing else destroys the controller, which outlives scene loads):
// the reports still waiting for their checks are written with what is known, no connection.
void AdsHelper::OnDestroyed() {
  // A report whose check was answered but which was stuck behind an unanswered one keeps its real
  // connection value; only unanswered ones go out as not connected.
  for (const PendingReport& pending : pendingReports_) SendReportNow(pending, pending.answered && pending.connected);
  pendingReports_.clear();
  if (instance == this) instance = nullptr;
}

DateTimePoint AdsHelper::Now() const {
  // The fallback clock is used when no dateTime was set, so pacing can be driven by another time
  // source.
  static const SystemDateTime systemClock;
  return (dateTime ? dateTime : &systemClock)->Now();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AdsHelper::Init() {
  if (Initialized) return;
  Log::Info(std::string(kLogPrefix) + "AdsHelper.Init", Describe());
  // Set before the network test, so a later call returns at once even when there was no network.
  Initialized = true;
  initState_ = ConsentDialogState::Undetermined;
  inited_ = false;
  // The earliest possible time makes the first interstitial attempt pass the interval test without
  // waiting.
  interstitialTimer = DateTimePoint::min();
  if (!network) {
    Log::Error("AdsHelper has no ad network; no ads will be shown", Describe());
    return;
  }
  // Subscribed before Initialize, so the answer is heard even if the network raises it during that
  // call.
  network->OnInitialized.Add(this, &AdsHelper::OnSdkInitialized);
  network->SetKey(sdkKey);
  network->Initialize();
}

void AdsHelper::OnSdkInitialized(const AdNetworkConfiguration& configuration) {
  inited_ = true;
  initState_ = configuration.consentDialogState;
  // Each format subscribes before its first load, so no load result is missed. OnInited comes
  // last, when its listeners find both formats set up and loading.
  InitializeInterstitialAds();
  InitializeRewardedAds();
  OnInited.Raise();
}

void AdsHelper::InitializeInterstitialAds() {
  AdFormatEvents& events = network->interstitial;
  events.OnLoaded.Add(this, &AdsHelper::OnInterstitialLoadedEvent);
  events.OnLoadFailed.Add(this, &AdsHelper::OnInterstitialFailedEvent);
  events.OnDisplayFailed.Add(this, &AdsHelper::InterstitialFailedToDisplayEvent);
  events.OnHidden.Add(this, &AdsHelper::OnInterstitialDismissedEvent);
  events.OnDisplayed.Add(this, &AdsHelper::OnInterstitialDisplayedEvent);
  events.OnHidden.Add(this, &AdsHelper::OnInterstitialAdWatchedEvent);
  LoadInterstitial();
}

void AdsHelper::InitializeRewardedAds() {
  AdFormatEvents& events = network->rewarded;
  events.OnLoaded.Add(this, &AdsHelper::OnRewardedAdLoadedEvent);
  events.OnLoadFailed.Add(this, &AdsHelper::OnRewardedAdFailedEvent);
  events.OnDisplayFailed.Add(this, &AdsHelper::OnRewardedAdFailedToDisplayEvent);
  events.OnDisplayed.Add(this, &AdsHelper::OnRewardedAdDisplayedEvent);
  events.OnClicked.Add(this, &AdsHelper::OnRewardedAdClickedEvent);
  events.OnHidden.Add(this, &AdsHelper::OnRewardedAdDismissedEvent);
  events.OnRewardReceived.Add(this, &AdsHelper::OnRewardedAdReceivedRewardEvent);
  LoadRewardedAd();
}

// The start-up sequence here does not call this: the banner has to be created by a separate call.
void AdsHelper::InitializeBannerAds() {
  if (!network) return;
  network->CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter);
  network->SetBannerBackgroundColor(bannerAdUnitId, Color(0, 1, 0, 1));
}

void AdsHelper::ShowBanner() {
  if (network) network->ShowBanner(bannerAdUnitId);
}

void AdsHelper::HideBanner() {
  if (network) network->HideBanner(bannerAdUnitId);
}

// ---------------------------------------------------------------------------------------------
// Reachability

Routine AdsHelper::CheckInternetConnection(std::function<void(bool)> callback, int timeout, std::string echoServer) {
  // The parameters are taken by value because the routine goes on after the caller has returned.
  // The request is owned by the routine and released before the callback runs.
  auto request = std::make_unique<HttpHeadRequest>(echoServer, timeout);
  co_await *request;
  const bool reachable = request->Succeeded();
  request.reset();
  if (callback) callback(reachable);
}

void AdsHelper::ReportAfterCheck(int timeout, Report report) {
  const uint64_t id = nextReportId_++;
  // Placement and status are copied now, because a later IsRewardedReady or the next video may
  // change the members before the check is answered. Without a placement the text is still filled
  // in, but hasPlacement keeps it out of the report.
  PendingReport pending{id, report.eventName, report.adType, report.placement != Placement::None,
                        report.placement == Placement::Rewarded ? RewardedPlacement : kAfterLevel,
                        report.resultIsRewardedStatus ? rewardedStatus : report.result};
  pendingReports_.push_back(std::move(pending));
  if (report.resultIsRewardedStatus) {
    rewardedStatus = "canceled";  // the next video starts unwatched
    // Remembers which queued report ends the video, so that a reward arriving after the video was
    // hidden can still correct its result.
    lastRewardedEndReport_ = id;
    rewardedEndPending_ = true;
  }
  // The check carries the id and not a pointer into the queue, whose entries are removed as
  // reports are sent.
  StartRoutine(CheckInternetConnection([this, id](bool connected) { CheckAnswered(id, connected); }, timeout,
                                       echoServer));
}

void AdsHelper::CheckAnswered(uint64_t id, bool connected) {
  for (PendingReport& pending : pendingReports_) {
    if (pending.id != id) continue;
    pending.answered = true;
    pending.connected = connected;
    break;
  }
  SendAnsweredReports();
}

void AdsHelper::SendAnsweredReports() {
  // Only the front may leave, which keeps analytics in event order although checks end in any
  // order. If reports 1 and 2 wait and 2 is answered first, nothing is sent; the answer to 1 then
  // sends 1 and 2 together.
  while (!pendingReports_.empty() && pendingReports_.front().answered) {
    const PendingReport pending = std::move(pendingReports_.front());
    pendingReports_.pop_front();
    // Once the end report leaves the queue a late reward has nothing left to correct, so the mark
    // goes with it.
    if (rewardedEndPending_ && pending.id == lastRewardedEndReport_) rewardedEndPending_ = false;
    SendReportNow(pending, pending.connected);
  }
}

void AdsHelper::SendReportNow(const PendingReport& pending, bool connected) {
  SendReport(pending.eventName, pending.adType, pending.hasPlacement ? &pending.placement : nullptr, pending.result,
             connected);
}

// ---------------------------------------------------------------------------------------------
// Interstitials

void AdsHelper::ShowInterstitial() {
  Log::Info(std::string(kLogPrefix) + "AdsHelper.ShowInterstitial", Describe());
  const DateTimePoint now = Now();
  const double elapsed = SecondsBetween(interstitialTimer, now);
  const SaveLoadData* data = SLS::Data();
  // Without a save document the level counts as 0, which is too low for an interstitial.
  const int32_t level = data ? data->Game.Level.Value() : 0;
  // A call that comes too early leaves the timer alone, so frequent calls do not push the next ad
  // further away.
  if (elapsed < interstitialInterval) return;
  interstitialTimer = now;  // the attempt uses up the interval whatever follows
  const bool ready = network && network->IsReady(AdFormat::Interstitial, interstitialAdUnitId);
  // The comparison is strict: a stored level of 5 shows nothing, 6 is the first that does.
  if (ready && level > kMinInterstitialLevel) {
    // Queued before Show, so the availability report stays ahead of the start report that the
    // display event adds.
    ReportAfterCheck(kCheckTimeout, {"video_ads_available", "interstitial", Placement::AfterLevel, "success", false});
    network->Show(AdFormat::Interstitial, interstitialAdUnitId);
  }
  // The logged result tells whether an ad was ready, whatever the level decided.
  Log::Info(std::string(kLogPrefix) + "AdsHelper.ShowInterstitial, result = " + (ready ? "True" : "False"),
            Describe());
}

void AdsHelper::LoadInterstitial() {
  if (network) network->Load(AdFormat::Interstitial, interstitialAdUnitId);
}

// A success ends the series of failures, so the next failure starts again with the 2-second wait.
void AdsHelper::OnInterstitialLoadedEvent(const std::string&) { interstitialRetryAttempt = 0; }

void AdsHelper::OnInterstitialFailedEvent(const std::string&, const AdError&) {
  // The counter stops at INT_MAX because going past it would overflow a signed integer, which is
  // undefined. It is raised before the delay is computed, so the first failure waits 2 seconds,
  // not 1.
  if (interstitialRetryAttempt < INT_MAX) ++interstitialRetryAttempt;
  StartRoutine(InvokeLoad(AdFormat::Interstitial, RetryDelaySeconds(interstitialRetryAttempt)));
}

void AdsHelper::InterstitialFailedToDisplayEvent(const std::string&, const AdError&) {
  // Sent without a placement, unlike the start report for the same event name.
  ReportAfterCheck(kCheckTimeout, {"video_ads_started", "interstitial", Placement::None, "failed", false});
  LoadInterstitial();
}

void AdsHelper::OnInterstitialDismissedEvent(const std::string&) { LoadInterstitial(); }

void AdsHelper::OnInterstitialDisplayedEvent(const std::string&) {
  ReportAfterCheck(kCheckTimeout, {"video_ads_started", "interstitial", Placement::AfterLevel, "start", false});
}

// Listens to the same hidden event as OnInterstitialDismissedEvent: one loads the next ad, this
// one reports the end of the current one.
void AdsHelper::OnInterstitialAdWatchedEvent(const std::string&) {
  ReportAfterCheck(kInterstitialEndTimeout,
                   {"video_ads_watch", "interstitial", Placement::AfterLevel, "watched", false});
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

bool AdsHelper::IsRewardedReady(const std::string& _place) {
  // More than a query: the place is remembered for the later start and watch reports of the
  // rewarded flow, and each call queues a report and starts a reachability check. Ask once per
  // offer, before ShowRewarded, and not every frame.
  RewardedPlacement = _place;
  const bool ready = network && network->IsReady(AdFormat::Rewarded, rewardedAdUnitId);
  const char* result = ready ? "success" : "not_available";
  ReportAfterCheck(kCheckTimeout, {"video_ads_available", "rewarded", Placement::Rewarded, result, false});
  return ready;
}

void AdsHelper::ShowRewarded(std::function<void(bool)> _cb) {
  if (!_cb) {
    Log::Error("AdsHelper.ShowRewarded, callback == null", Describe());
    return;
  }
  // Replaces any callback still held from an earlier call.
  RewardedCB = std::move(_cb);  // kept also when no video is ready
  if (!network || !network->IsReady(AdFormat::Rewarded, rewardedAdUnitId)) return;
  ReportAfterCheck(kCheckTimeout, {"video_ads_started", "rewarded", Placement::Rewarded, "start", false});
  network->Show(AdFormat::Rewarded, rewardedAdUnitId);
  // The reward event calls the stored callback only while this is set.
  RewardedIsActive = true;
  rewardedEndPending_ = false;  // from now on a reward is this video's
}

void AdsHelper::LoadRewardedAd() {
  if (network) network->Load(AdFormat::Rewarded, rewardedAdUnitId);
}

void AdsHelper::OnRewardedAdLoadedEvent(const std::string&) { rewardedRetryAttempt = 0; }

void AdsHelper::OnRewardedAdFailedEvent(const std::string&, const AdError&) {
  if (rewardedRetryAttempt < INT_MAX) ++rewardedRetryAttempt;
  StartRoutine(InvokeLoad(AdFormat::Rewarded, RetryDelaySeconds(rewardedRetryAttempt)));
}

void AdsHelper::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&) {
  ReportAfterCheck(kCheckTimeout, {"video_ads_started", "rewarded", Placement::None, "failed", false});
  LoadRewardedAd();
}

void AdsHelper::OnRewardedAdDisplayedEvent(const std::string&) {}

void AdsHelper::OnRewardedAdClickedEvent(const std::string&) {}

void AdsHelper::OnRewardedAdDismissedEvent(const std::string&) {
  LoadRewardedAd();
  // The true flag makes ReportAfterCheck use rewardedStatus in place of the result given here, and
  // then reset it to "canceled" for the next video.
  ReportAfterCheck(kCheckTimeout, {"video_ads_watch", "rewarded", Placement::Rewarded, "", true});
}

void AdsHelper::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {
  if (RewardedIsActive && RewardedCB) {
    // A reward restarts the interstitial interval, so an interstitial does not follow right after
    // a watched video.
    interstitialTimer = Now();
    // Taken out before the call, so that a callback that starts the next video keeps its state.
    std::function<void(bool)> callback = std::move(RewardedCB);
    RewardedCB = nullptr;
    RewardedIsActive = false;
    callback(true);
  }
  // A reward after the video was hidden belongs to that video, whose end report is waiting.
  if (rewardedEndPending_) {
    for (PendingReport& pending : pendingReports_) {
      // Only a report still in the queue can be changed, for example from "canceled" to "watched"
      // while its check is running.
      if (pending.id == lastRewardedEndReport_) pending.result = "watched";
    }
    rewardedEndPending_ = false;
    return;
  }
  // The reward came before the video was hidden: the status waits here until the dismissal puts it
  // into the end report.
  rewardedStatus = "watched";
}

// ---------------------------------------------------------------------------------------------
// Retries

Routine AdsHelper::InvokeLoad(AdFormat format, double delaySeconds) {
  // If this load fails too, the failure event raises the attempt count and starts another, longer
  // wait, so the retries go on until a load succeeds.
  co_await WaitSeconds(delaySeconds);
  if (format == AdFormat::Interstitial) {
    LoadInterstitial();
  } else {
    LoadRewardedAd();
  }
}
