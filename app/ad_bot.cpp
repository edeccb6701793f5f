// Ad bots: wait until a rewarded video is loaded, ask AdsHelper as a reward button does when
// it is shown ("GetGiftButton"), tap the offer a second later (unless declining), then watch
// the video to the end or close it at the first chance. Each step is printed.
//
// A headless run races through its frames while the offer's reachability check takes real
// time; the bot also waits until no check is running (for at most ten seconds of game time), as
// a player's second would, so that the offer's report comes before the one of the video's start.
#include "app/ad_bot.h"

#include <cstdio>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/core/core.h"
#include "platform/input/pointer.h"
#include "platform/net/http_head.h"
#include "services/ads_helper.h"

namespace {

enum class Choice { Watch, CloseEarly, Decline };

class AdBot final : public Bot {
 public:
  AdBot(Choice choice, std::string name) : choice_(choice), name_(std::move(name)) {}

  void BeforeFrame() override {
    if (releasePending_) {
      Pointer::Release();
      releasePending_ = false;
      return;
    }
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    switch (step_) {
      case Step::WaitForVideo: {
        const SimulatedAdNetwork* network = Engine::Current().FindSystem<SimulatedAdNetwork>();
        if (!network || !network->IsReady(AdFormat::Rewarded, ads->rewardedAdUnitId)) return;
        const bool ready = ads->IsRewardedReady("GetGiftButton");
        std::printf("bot %s: rewarded video offered (ready: %s)\n", name_.c_str(), ready ? "yes" : "no");
        offeredAt_ = Time::UnscaledSinceStart();
        step_ = choice_ == Choice::Decline ? Step::Done : Step::Offered;
        if (choice_ == Choice::Decline) std::printf("bot %s: offer declined\n", name_.c_str());
        return;
      }
      case Step::Offered: {
        if (Time::UnscaledSinceStart() < offeredAt_ + 1.0) return;
        const HttpSystem* http = Engine::Current().FindSystem<HttpSystem>();
        const bool checking = http && http->runningCount() > 0;
        if (checking && Time::UnscaledSinceStart() < offeredAt_ + kLongestWait) return;
        ads->ShowRewarded([this](bool granted) {
          std::printf("bot %s: reward callback (%s)\n", name_.c_str(), granted ? "true" : "false");
        });
        std::printf("bot %s: offer taken\n", name_.c_str());
        step_ = Step::Watching;
        return;
      }
      case Step::Watching: {
        AdOverlay* overlay = AdOverlay::Find();
        if (!overlay || !overlay->CloseControlShown()) return;
        if (choice_ == Choice::Watch && !overlay->Finished()) return;
        std::printf("bot %s: closing the ad after %.1f s (%s)\n", name_.c_str(), overlay->elapsed(),
                    overlay->Finished() ? "watched to the end" : "early");
        Pointer::Press(overlay->CloseControlPosition());
        releasePending_ = true;
        step_ = Step::Done;
        return;
      }
      case Step::Done: return;
    }
  }

 private:
  enum class Step { WaitForVideo, Offered, Watching, Done };
  static constexpr double kLongestWait = 10;  // seconds of game time for the offer's check
  Choice choice_;
  std::string name_;
  Step step_ = Step::WaitForVideo;
  double offeredAt_ = 0;
  bool releasePending_ = false;
};

}  // namespace

std::unique_ptr<Bot> MakeAdBot(const std::string& name) {
  if (name == "ad-watch") return std::make_unique<AdBot>(Choice::Watch, name);
  if (name == "ad-close") return std::make_unique<AdBot>(Choice::CloseEarly, name);
  if (name == "ad-decline") return std::make_unique<AdBot>(Choice::Decline, name);
  return nullptr;
}
