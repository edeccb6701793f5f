// The simulated ad network.
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>

#include "platform/ads/ad_overlay.h"
#include "platform/core/core.h"
#include "platform/input/pointer.h"
#include "platform/log/log.h"

namespace {

// Error codes as the network reports them; the game only logs them.
constexpr int kNoFill = 204;
constexpr int kNetworkError = -1009;
constexpr int kNotInitialized = -1;
constexpr int kNotReady = -24;
constexpr int kDisplayError = -23;
constexpr int kAlreadyShowing = -22;

}  // namespace

const char* AdFormatName(AdFormat format) { return format == AdFormat::Interstitial ? "interstitial" : "rewarded"; }

// An ad still on screen holds the game, and its close control can no longer release it once this
// object is gone. The engine is looked up with CurrentOrNull because there may be none by now.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  if (showing_) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->ResumeGame();
  }
}

void SimulatedAdNetwork::Configure(const AdSimulation& simulation) {
  sim_ = simulation;
  random_.seed(sim_.seed);
}

double SimulatedAdNetwork::Now() const { return Time::UnscaledSinceStart(); }

// The shift keeps the top 53 of 64 bits, as many as a double holds exactly. The largest result is
// (2^53 - 1) / 2^53, so 1 is never reached and a chance of 1 always succeeds.
double SimulatedAdNetwork::Draw() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

// Queues an event instead of raising it, and EndOfFrame delivers it. A negative delay counts as 0.
// With events due at 1.0 and 1.5 queued, another one due at 1.0 goes between them.
void SimulatedAdNetwork::Post(double delay, std::function<void()> raise) {
  const double due = Now() + std::max(0.0, delay);
  // Keep the queue in due order; equal times keep the order they were posted in.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                             [](double d, const Pending& p) { return d < p.due; });
  pending_.insert(at, Pending{due, std::move(raise)});
}

void SimulatedAdNetwork::Initialize() {
  // A repeated call does nothing, so OnInitialized is raised once. initializing_ stays set after
  // completion.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  Log::Info(std::string("ad network: initialising (") + (key_.empty() ? "no key" : "key set") + ")");
  Post(sim_.initDelay, [this] {
    // Set before the event goes out, so that a listener can call Load straight away and have it
    // accepted.
    initialized_ = true;
    AdNetworkConfiguration configuration;
    configuration.consentDialogState = ConsentDialogState::DoesNotApply;
    OnInitialized.Raise(configuration);
  });
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  Slot& slot = SlotOf(format);
  ++slot.requests;
  if (slot.state == SlotState::Loading) return;  // the running load answers for both
  AdFormatEvents& events = EventsOf(format);
  // An ad already waiting for this unit is announced again without a new load and without using up
  // random draws. A request for another unit falls through and replaces the waiting ad.
  if (slot.state == SlotState::Ready && slot.adUnitId == adUnitId) {
    Post(0, [&events, adUnitId] { events.OnLoaded.Raise(adUnitId); });
    return;
  }
  slot.state = SlotState::Loading;
  slot.adUnitId = adUnitId;
  // The outcome is drawn now, so that it depends only on the order of the requests.
  const double failure = Draw(), fill = Draw();
  AdError error;
  // Judged at the time of the request. With the default values, a load made 0.6 s after Initialize
  // fails at 1.1 s, although the network became ready at 1.0 s.
  if (!initialized_) {
    error = {kNotInitialized, "the network is not initialised"};
  } else if (failure < sim_.loadFailure) {
    // With loadFailure 0 this branch is never taken, as no draw is below 0. Likewise fill 1 always
    // finds an ad and fill 0 never does.
    error = {kNetworkError, "network error"};
  } else if (fill >= sim_.fill) {
    error = {kNoFill, "no fill"};
  }
  Post(sim_.latency, [this, format, adUnitId, error, &events] {
    Slot& s = SlotOf(format);
    // Code 0 means no error. The slot changes before the event is raised, so a listener that calls
    // IsReady or Load sees the finished state.
    if (error.code != 0) {
      s.state = SlotState::Empty;
      events.OnLoadFailed.Raise(adUnitId, error);
    } else {
      s.state = SlotState::Ready;
      events.OnLoaded.Raise(adUnitId);
    }
  });
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
  const Slot& slot = SlotOf(format);
  // A loaded ad also counts as not ready while another one is requested or on screen, matching the
  // first check in Show.
  return slot.state == SlotState::Ready && slot.adUnitId == adUnitId && !showRequested_ && !showing_;
}

void SimulatedAdNetwork::PostDisplayFailed(AdFormat format, const std::string& adUnitId, int code,
                                           const std::string& message) {
  AdFormatEvents& events = EventsOf(format);
  const AdError error{code, message};
  Post(0, [&events, adUnitId, error] { events.OnDisplayFailed.Raise(adUnitId, error); });
}

// Only records the request; OpenOverlay acts on it at the end of the frame. Refusals are reported
// through OnDisplayFailed, and the first two leave the loaded ads and the random sequence
// untouched.
void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
  if (showRequested_ || showing_) {
    PostDisplayFailed(format, adUnitId, kAlreadyShowing, "another ad is showing");
    return;
  }
  Slot& slot = SlotOf(format);
  if (slot.state != SlotState::Ready || slot.adUnitId != adUnitId) {
    PostDisplayFailed(format, adUnitId, kNotReady, "no ad is loaded");
    return;
  }
  // Emptied before the draw, so an ad that fails to display is used up as well and needs a new
  // Load.
  slot.state = SlotState::Empty;  // an ad is shown once
  if (Draw() < sim_.displayFailure) {
    PostDisplayFailed(format, adUnitId, kDisplayError, "the ad could not be displayed");
    return;
  }
  showRequested_ = true;
  showFormat_ = format;
  showUnit_ = adUnitId;
}

AdOverlay* SimulatedAdNetwork::overlay() const { return overlay_.Get(); }

void SimulatedAdNetwork::OpenOverlay() {
  showRequested_ = false;
  Engine& engine = Engine::Current();
  // The overlay is built for the first ad and reused while it exists. It lives in the persistent
  // scene, and the callbacks need to be connected only when it is built.
  if (!overlay_) {
    AdOverlay& built = AdOverlay::Build(engine.persistentScene());
    built.OnCloseClicked = [this] { CloseClicked(); };
    built.OnContentClicked = [this] { ContentClicked(); };
    overlay_.Reset(&built);
  }
  const double length = showFormat_ == AdFormat::Rewarded ? sim_.rewardedSeconds : sim_.interstitialSeconds;
  overlay_->Open(showFormat_, length, sim_.closeAfter);
  showing_ = true;
  rewardGranted_ = false;
  // Paired with the ResumeGame in CloseClicked, or in the destructor if the ad is never closed.
  engine.HoldGame();
  // A finger on the game when the ad comes up is let go, as a phone cancels the touch.
  if (Pointer::IsHeld()) Pointer::Release();
  Log::Info(std::string("ad network: showing ") + AdFormatName(showFormat_) + " ad");
  AdFormatEvents& events = EventsOf(showFormat_);
  const std::string unit = showUnit_;
  Post(0, [&events, unit] { events.OnDisplayed.Raise(unit); });
  // Runs after the displayed event is queued, so a zero-length rewarded ad still reports its
  // reward after that event.
  if (length <= 0) HeldFrame();  // an ad of no length is over at once
}

void SimulatedAdNetwork::HeldFrame() {
  AdOverlay* shown = overlay_.Get();
  if (!showing_ || !shown) return;
  shown->Advance(Time::UnscaledDelta());
  // Finished stays true once reached, so rewardGranted_ limits the reward to one per showing. The
  // event waits in the queue until the game runs again, and goes out ahead of OnHidden because it
  // was posted earlier.
  if (showFormat_ == AdFormat::Rewarded && shown->Finished() && !rewardGranted_) {
    rewardGranted_ = true;
    const std::string unit = showUnit_;
    Post(0, [this, unit] { rewarded.OnRewardReceived.Raise(unit, AdReward{"coins", 1}); });
  }
}

void SimulatedAdNetwork::CloseClicked() {
  // A second press on the close control finds showing_ already false, so the game is resumed and
  // OnHidden posted only once.
  if (!showing_) return;
  showing_ = false;
  if (AdOverlay* shown = overlay_.Get()) shown->Close();
  Engine::Current().ResumeGame();
  Log::Info(std::string("ad network: ") + AdFormatName(showFormat_) + " ad closed" +
            (showFormat_ == AdFormat::Rewarded ? (rewardGranted_ ? " after the reward" : " before the reward") : ""));
  AdFormatEvents& events = EventsOf(showFormat_);
  const std::string unit = showUnit_;
  Post(0, [&events, unit] { events.OnHidden.Raise(unit); });
}

void SimulatedAdNetwork::ContentClicked() {
  if (!showing_ || showFormat_ != AdFormat::Rewarded) return;
  const std::string unit = showUnit_;
  Post(0, [this, unit] { rewarded.OnClicked.Raise(unit); });
}

void SimulatedAdNetwork::EndOfFrame() {
  // An ad asked for in this frame comes up first, so that its displayed event goes out before
  // the game is held. Only what is due when the pass begins goes out now; what the listeners
  // cause waits for a later frame.
  if (showRequested_) OpenOverlay();
  const double now = Now();
  size_t due = 0;
  while (due < pending_.size() && pending_[due].due <= now + 1e-9) ++due;
  if (due == 0) return;  // an idle frame builds no batch
  std::deque<Pending> batch(std::make_move_iterator(pending_.begin()),
                            std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(due)));
  // The due events leave the queue before any is raised, because a listener may call Load or Show,
  // which insert into pending_ and would disturb a loop running over it.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
  for (Pending& p : batch) p.raise();
}

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
  bannerUnit_ = adUnitId;
  Log::Info("ad network: banner created");
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string&, Color) {}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
  // Only the unit given to CreateBanner can be shown; the empty check keeps an empty id from
  // matching before a banner exists.
  if (!bannerUnit_.empty() && adUnitId == bannerUnit_) bannerShown_ = true;
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
  if (adUnitId == bannerUnit_) bannerShown_ = false;
}
