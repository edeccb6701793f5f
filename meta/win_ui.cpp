// The win panel.
#include "meta/win_ui.h"

#include <algorithm>
#include <string>

#include "meta/coin_purse.h"
#include "meta/daily_mission.h"
#include "platform/audio/sound.h"
#include "services/ads_helper.h"
#include "services/analytics_helper.h"
#include "util/extensions.h"
#include "util/utils.h"

// Presents the level reward and pays it when the panel closes. Show sets shown_, which both Hide
// and the video callback test, so one opening is settled once. The video path pays its bonus first
// and then calls Hide, which adds the plain reward: for a reward of 120 that is 360 and then 120.
void WinUI::Show() {
  CanvasGroupUI::Show();
  shown_ = true;
  if (SceneObject* decline = loseItButton.Get()) Extensions::SetInactive(*decline);
  if (Button* x3 = button.Get()) x3->interactable = true;
  Utils::WaitForSecondsCourotine(*this, 2, [this] {
    if (SceneObject* decline = loseItButton.Get()) Extensions::SetActive(*decline);
  });
  if (TextLabel* label = coinText.Get()) {
    label->text = "+ " + std::to_string(CoinPurse::CurrentLevelReward()) + " $";
  }
}

void WinUI::GetX3Button() {
  AdsHelper* ads = AdsHelper::Instance();
  if (!ads || !ads->IsRewardedReady("GetGiftButton")) return;
  // The video may end after the panel is gone, so the callback holds a Ref and checks it instead
  // of capturing `this`.
  Ref<WinUI> self(this);
  ads->ShowRewarded([self](bool) {
    WinUI* panel = self.Get();
    if (!panel || !panel->shown_) return;
    panel->Pay(3 * CoinPurse::CurrentLevelReward());
    panel->Hide();
  });
}

void WinUI::Hide() {
  if (!shown_) return;
  // Cleared before anything is paid or opened, so a Hide called from one of the steps below
  // returns at once.
  shown_ = false;
  CanvasGroupUI::Hide();
  AnalyticsHelper::CompleteLevel();
  Pay(CoinPurse::CurrentLevelReward());
  if (Button* x3 = button.Get()) x3->interactable = false;
  if (DailyMission* mission = dailyMission.Get()) {
    Extensions::SetActive(*mission);
    mission->Show();
  }
}

void WinUI::Pay(int64_t amount) {
  // The coins are credited first and in full; the animation is optional.
  CoinPurse::Add(amount);
  CoinsAnimator* coins = coinsAnimator.Get();
  SceneObject* source = coinSource.Get();
  // The cap applies to the animation only and keeps the narrowing cast in range: 2,500,000 coins
  // are all credited but animated as 1,000,000.
  if (coins && source && coins->isActiveAndEnabled()) coins->Animate(static_cast<int32_t>(std::min<int64_t>(amount, 1'000'000)), source->transform());
}
