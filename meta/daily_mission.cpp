// The skin progress panel.
#include "meta/daily_mission.h"

#include <algorithm>
#include <cmath>

#include "game/game_c.h"
#include "meta/coin_purse.h"
#include "gameplay/player_skins.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "save/sls.h"
#include "services/ads_helper.h"
#include "services/analytics_helper.h"
#include "util/extensions.h"
#include "util/text_format.h"
#include "util/utils.h"

// Shows how far the current cycle of levels has come and pays out its reward. Show makes sure a
// target is stored and derives the percentages from the level; an unfinished cycle then leaves
// through SkipReward, while a finished one waits for a button. GetGiftButton reaches Claim through
// the rewarded video, and Claim pays and clears the target. Both ways out end in MoveOn, but a
// skip keeps the target for a later cycle.
DailyMission* DailyMission::Instance = nullptr;

namespace {

void SetShown(const Ref<Image>& image, bool shown) {
  if (Image* i = image.Get()) i->object().SetActive(shown);
}
void SetShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->object().SetActive(shown);
}
void SetInteractable(const Ref<Button>& button, bool on) {
  if (Button* b = button.Get()) b->interactable = on;
}

}  // namespace

void DailyMission::OnCreated() { Instance = this; }

void DailyMission::OnDestroyed() {
  // A newer panel may already have taken Instance, and destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

std::vector<ShopItemData*> DailyMission::AvelableSkins() {
  SaveLoadData* data = SLS::Data();
  return data ? data->ShopData.GetLockedItems() : std::vector<ShopItemData*>{};
}

int32_t DailyMission::ChooseTarget() {
  ShopItemData* pick = Extensions::GetRandom(AvelableSkins());
  return pick ? pick->SkinId.Value() : 0;
}

void DailyMission::UpdateGoal() {
  if (SaveLoadData* data = SLS::Data()) data->Game.ShowRandomSkin.SetValue(ChooseTarget());
}

DailyMission::Progress DailyMission::ProgressFor(int32_t level) const {
  const int32_t n = Cycle();
  const auto percent = [n](int64_t steps) { return static_cast<float>(steps) * 100.0f / static_cast<float>(n); };
  // With a cycle of 5, level 3 runs from 60 to 80. Level 4 starts at 80 and ends at 0, since 5 % 5
  // is 0. The next level is computed in 64 bits so that the highest level value does not overflow.
  return {percent(level % n), percent((static_cast<int64_t>(level) + 1) % n)};
}

void DailyMission::Show() {
  CanvasGroupUI::Show();
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  std::vector<int32_t> locked;
  for (ShopItemData* item : AvelableSkins()) locked.push_back(item->SkinId.Value());
  Log::Info("AvelableSkins " + Extensions::Print(locked), Describe());

  StoredInt& target = data->Game.ShowRandomSkin;
  // Only a negative value means that nothing is chosen; 0 is a valid choice of coins and must not
  // be drawn again.
  if (target.Value() < 0) target.SetValue(ChooseTarget());

  SetShown(dailyRaysImage, false);
  SetShown(dailyGiftButton, false);
  SetShown(dailySkipButton, false);
  if (TextLabel* text = dailyRewardProgressText.Get()) text->object().SetActive(true);
  SetInteractable(dailyGiftButton, true);
  SetInteractable(dailySkipButton, true);

  std::string picture = coinSprite;
  if (target.Value() > 0) {
    const size_t index = static_cast<size_t>(target.Value()) - 1;
    // A skin without an entry keeps the coin picture set above, though the target itself stays
    // that skin.
    if (index < skins.size()) {
      picture = skins[index];
    } else {
      Log::Warning("DailyMission: no picture for skin " + std::to_string(target.Value()), Describe());
    }
  }
  if (Image* image = dailyImage.Get()) image->sprite = picture;
  if (Image* image = dailyRewardProgressImage.Get()) image->sprite = picture;

  Progress progress = ProgressFor(data->Game.Level.Value());
  Log::Info("From " + ShortNumber(progress.start) + " Progress " + ShortNumber(progress.end), Describe());
  // An end of 0 is a completed cycle. Left as 0, the fill would run backwards from 80 and the test
  // below would take the cycle for unfinished.
  if (progress.end == 0) progress.end = 100;

  if (Image* image = dailyRewardProgressImage.Get()) {
    image->SetFillAmount(progress.start / 100);
    Tween::FillAmount(*image, progress.end / 100, 0.5f);
  }
  if (TextLabel* text = dailyRewardProgressText.Get()) text->text = Format0("{0}%", ShortNumber(progress.end));

  if (progress.end < 100) {
    StartRoutine(Count(dailyRewardProgressText, progress.start, progress.end, "{0}%"));
    // Its one-second wait leaves room for the half-second fill and count to finish before the
    // panel moves on.
    SkipReward();
    return;
  }
  SetShown(dailyRaysImage, true);
  SetShown(dailyGiftButton, true);
  SetShown(dailySkipButton, true);
  if (TextLabel* text = dailyRewardProgressText.Get()) text->text = "New Skin!";
  if (Image* image = dailyRewardProgressImage.Get()) {
    Transform& grow = image->object().transform();
    // The second scaling starts a second later, when the image may be gone, so the callback holds
    // a Ref and checks it.
    Ref<Image> pictureRef(image);
    Utils::ScaleObject(*this, grow, {1, 1, 1}, {1.5f, 1.5f, 1.5f}, 1, [this, pictureRef] {
      if (Image* i = pictureRef.Get()) Utils::ScaleObject(*this, i->object().transform(), {1.2f, 1.2f, 1.2f}, {1, 1, 1}, 0.4f);
    });
  }
}

Routine DailyMission::Count(Ref<TextLabel> label, float start, float end, std::string format) {
  if (TextLabel* l = label.Get()) l->text = Format0(format, ShortNumber(start));
  float p = 0;
  while (p < 1) {
    // Two units per second make the count last half a second, in step with the fill tween in Show.
    p += 2 * Time::Delta();
    // Rounding up keeps the running number whole: from 60 to 80 at p = 0.33 the value 66.6 shows
    // as 67.
    const float value = std::ceil(start + (end - start) * std::clamp(p, 0.0f, 1.0f));
    if (TextLabel* l = label.Get()) l->text = Format0(format, ShortNumber(value));
    co_await NextFrame{};
  }
}

void DailyMission::SkipReward() {
  // Both buttons go dead before the wait, so a further press cannot lead to a second MoveOn.
  SetInteractable(dailyGiftButton, false);
  SetInteractable(dailySkipButton, false);
  Utils::WaitForSecondsCourotine(*this, 1, [this] {
    // The next level is requested before the interstitial, and also when there is no ads helper.
    MoveOn();
    if (AdsHelper* ads = AdsHelper::Instance()) ads->ShowInterstitial();
  });
}

void DailyMission::GetGiftButton() {
  AdsHelper* ads = AdsHelper::Instance();
  if (!ads || !ads->IsRewardedReady("GetGiftButton")) return;
  // The video's callback can arrive after the panel has been destroyed; the Ref lets it find that
  // out.
  Ref<DailyMission> self(this);
  ads->ShowRewarded([self](bool granted) {
    if (DailyMission* panel = self.Get()) panel->Claim(granted);
  });
}

void DailyMission::Claim(bool granted) {
  // Without a grant nothing changes: the target stays and the buttons remain usable for another
  // try or a skip.
  if (!granted) return;
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  SetInteractable(dailyGiftButton, false);
  SetInteractable(dailySkipButton, false);
  StoredInt& target = data->Game.ShowRandomSkin;
  if (target.Value() != 0) {
    if (ShopItemData* item = data->ShopData.FindBySkinId(target.Value())) item->IsUnlocked.SetValue(true);
    // Must be stored before SetSkins runs, because that reads the figure to show from CurSkinId.
    data->Game.CurSkinId.SetValue(target.Value());
    if (PlayerSkins::Instance) PlayerSkins::Instance->SetSkins();
  } else {
    CoinPurse::Add(compensation);
  }
  // Cleared only after the payout has used it; the next Show then draws a new target.
  target.SetValue(-1);
  MoveOn();
}

// The way out of the panel: the completion (normally reported already by the win panel), the
// next level, the fade-out.
void DailyMission::MoveOn() {
  AnalyticsHelper::CompleteLevel();
  if (GameC::Instance) GameC::Instance->NextLevel();
  CanvasGroupUI::Hide();
}
