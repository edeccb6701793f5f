// SimulatedAdNetwork: the stand-in ad network. It behaves as a real one does, so the game's ad
// code is what it would be against the real service:
// - Initialize reports back after `initDelay` seconds; loads before that fail;
// - a load answers after `latency` seconds: loaded, or failed for want of an ad (1 - `fill`) or
//   with a network error (`loadFailure`);
// - showing a loaded ad opens the full-screen AdOverlay at the end of the frame and holds the
//   game until the viewer closes it; a show can fail (`displayFailure`, or nothing loaded);
// - a rewarded video grants its reward only when watched to the end; closing it early grants
//   nothing. An interstitial can be closed once its close control shows;
// - every event is raised from the frame loop at the end of a frame in which the game is not
//   held, never inside the call that caused it, in the order the network produced them.
// Times are real (unscaled) seconds. Random draws come from its own seeded sequence, so a run
// with the same seed and the same calls gives the same answers.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_simulation.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

class AdOverlay;

class SimulatedAdNetwork final : public AdNetwork, public EngineSystem {
 public:
  SimulatedAdNetwork() = default;
  ~SimulatedAdNetwork() override;

  // Replaces the behaviour values and restarts the random sequence from their seed.
  void Configure(const AdSimulation& simulation);
  const AdSimulation& simulation() const { return sim_; }

  void SetKey(const std::string& key) override { key_ = key; }
  void Initialize() override;
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // Engine system: events go out at the end of unheld frames; the overlay steps in held ones.
  void EndOfFrame() override;
  void HeldFrame() override;
  bool RunsWhileHeld() const override { return true; }

  // For tests and tools: whether a key was given (never the key itself), how many loads of a
  // format were asked for, whether an ad is on screen, and the banner's state.
  bool hasKey() const { return !key_.empty(); }
  bool initialized() const { return initialized_; }
  int loadRequests(AdFormat format) const { return SlotOf(format).requests; }
  bool showing() const { return showing_; }
  bool bannerShown() const { return bannerShown_; }
  AdOverlay* overlay() const;

 private:
  enum class SlotState { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    std::string adUnitId;
    int requests = 0;
  };
  struct Pending {
    double due;  // unscaled seconds
    std::function<void()> raise;
  };

  Slot& SlotOf(AdFormat format) { return format == AdFormat::Interstitial ? interstitial_ : rewarded_; }
  const Slot& SlotOf(AdFormat format) const { return format == AdFormat::Interstitial ? interstitial_ : rewarded_; }
  double Now() const;
  double Draw();  // 0 <= x < 1
  void Post(double delay, std::function<void()> raise);
  void PostDisplayFailed(AdFormat format, const std::string& adUnitId, int code, const std::string& message);
  void OpenOverlay();
  void CloseClicked();
  void ContentClicked();

  AdSimulation sim_;
  std::mt19937_64 random_{1};
  std::string key_;  // a secret: never logged
  bool initializing_ = false, initialized_ = false;
  Slot interstitial_, rewarded_;
  std::deque<Pending> pending_;

  // The ad being shown: asked for (opens at the end of the frame), then on screen.
  bool showRequested_ = false, showing_ = false, rewardGranted_ = false;
  AdFormat showFormat_ = AdFormat::Interstitial;
  std::string showUnit_;
  Ref<AdOverlay> overlay_;

  std::string bannerUnit_;
  bool bannerShown_ = false;
};
