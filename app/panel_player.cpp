// The panel player.
#include "app/panel_player.h"

#include <cstdio>
#include <vector>

#include "game/level_controller.h"
#include "meta/daily_mission.h"
#include "meta/lose_ui.h"
#include "meta/shop/shop.h"
#include "meta/win_ui.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "save/sls.h"
#include "ui/menu_ui.h"

namespace {

// Runs the screens around a level as a chain of handlers, of which at most one acts per call.
// BeforeFrame tries an open ad first, then waits out cooldown_ and waitForVideo_, then asks the
// win, lose, skin progress and shop handlers in turn; the first to return true ends the call and
// keeps the course pilot idle. A handler that presses a video button leaves video_ and watchToEnd_
// behind, and HandleAd reads them once the overlay is up. All choices draw from random_, so
// adding, removing or reordering a draw changes every later choice for the same seed.
constexpr int kCooldownFrames = 12;
// This wait starts after the press cooldown has run out, because BeforeFrame counts cooldown_
// first. An offered video therefore has 12 + 10 = 22 calls to open before the offer is dropped.
constexpr int kVideoWaitFrames = 10;
constexpr int kReadingFrames = 60;

// Fully faded in and active.
bool Showing(const CanvasGroupUI* panel) {
  if (!panel || !panel->object().activeInHierarchy()) return false;
  // A panel without a group cannot fade, so being active is enough. The threshold just below 1
  // accepts a fade that ends with a small rounding error.
  const PanelGroup* group = panel->canvasGroup.Get();
  return !group || group->alpha >= 0.999f;
}

}  // namespace

PanelPlayer::PanelPlayer(uint64_t seed) : random_(seed ^ 0x5eed5eedULL) {}

int32_t PanelPlayer::StoredLevel() {
  SaveLoadData* data = SLS::Data();
  return data ? data->Game.Level.Value() : 0;
}
// The fallback is -1 because 0 is a real target, the coin gift.
int32_t PanelPlayer::StoredTarget() {
  SaveLoadData* data = SLS::Data();
  return data ? data->Game.ShowRandomSkin.Value() : -1;
}

bool PanelPlayer::Ready(const Button* button) {
  return button && button->interactable && button->object().activeInHierarchy();
}

// Pressing and releasing in one call makes a complete tap. An element without a RectTransform gets
// no tap and starts no cooldown.
void PanelPlayer::Press(const SceneObject& element) {
  const auto* rect = element.GetComponent<RectTransform>();
  if (!rect) return;
  const Vec2 at = Canvas::CanvasToScreen(rect->WorldRect().center());
  Pointer::Press(at);
  Pointer::Release();
  cooldown_ = kCooldownFrames;
}

bool PanelPlayer::BeforeFrame() {
  if (HandleAd()) return true;
  if (cooldown_ > 0) {
    --cooldown_;
    return true;
  }
  if (waitForVideo_ > 0) {
    if (--waitForVideo_ == 0) {
      std::printf("play: no video ready for the offer\n");
      video_ = Video::None;
    }
    return true;
  }
  return HandleWinPanel() || HandleLosePanel() || HandleSkinProgress() || HandleShop();
}

bool PanelPlayer::HandleAd() {
  AdOverlay* ad = AdOverlay::Find();
  if (!ad) {
    // With no overlay and no wait left, the offer is over, and forgetting it keeps the next video
    // from being logged under it. While waitForVideo_ still runs, the offer must survive this
    // line, since its video may yet open.
    if (video_ != Video::None && waitForVideo_ == 0) video_ = Video::None;
    return false;
  }
  waitForVideo_ = 0;
  if (ad->format() == AdFormat::Interstitial) {
    if (ad->CloseControlShown()) {
      std::printf("play: interstitial closed\n");
      Pointer::Press(ad->CloseControlPosition());
      Pointer::Release();
    }
    return true;
  }
  const bool done = ad->Finished();
  // A video to be watched needs both the close control and the finished state; otherwise it is
  // closed as soon as the control shows. The log goes by done and not by watchToEnd_, so a video
  // that has already finished by then still counts as watched.
  if (!ad->CloseControlShown() || (watchToEnd_ && !done)) return true;
  switch (video_) {
    case Video::X3:
      std::printf(done ? "play: x3 video watched at level %d\n" : "play: x3 video closed early at level %d\n",
                  videoLevel_);
      break;
    case Video::Gift:
      std::printf(done ? "play: skin gift watched, target %d\n" : "play: skin gift video closed early, target %d\n",
                  videoTarget_);
      break;
    case Video::ShopCoins:
      std::printf(done ? "play: shop video watched for 100\n" : "play: shop video closed early\n");
      break;
    case Video::None:
      std::printf("play: a video nobody asked for was closed\n");
      break;
  }
  video_ = Video::None;
  Pointer::Press(ad->CloseControlPosition());
  Pointer::Release();
  cooldown_ = kCooldownFrames;
  return true;
}

bool PanelPlayer::HandleWinPanel() {
  MenuUI* menu = MenuUI::Instance;
  auto* win = menu ? dynamic_cast<WinUI*>(menu->winUI.Get()) : nullptr;
  if (!win || !win->object().activeInHierarchy()) {
    // Resetting while the panel is hidden gives the next showing a fresh choice and one new try at
    // the x3 video.
    winChoice_ = 0;
    x3Tried_ = false;
    return false;
  }
  // During the fade the panel already claims the frame, so the pilot stays off the road, but
  // nothing is pressed yet.
  if (!Showing(win)) return true;
  if (winChoice_ == 0) winChoice_ = Chance(0.5) ? 1 : 2;
  // The offer is pressed once per showing. When its video fails to open or has been closed and the
  // panel is still up, x3Tried_ sends later calls on to the decline button, so the bot cannot get
  // stuck on the offer.
  if (winChoice_ == 1 && !x3Tried_ && Ready(win->button.Get())) {
    x3Tried_ = true;
    video_ = Video::X3;
    watchToEnd_ = Chance(0.8);
    // Kept from the moment of the press, because the log line is printed when the video closes and
    // the stored level may have changed by then.
    videoLevel_ = StoredLevel();
    waitForVideo_ = kVideoWaitFrames;
    Press(win->button->object());
    return true;
  }
  SceneObject* decline = win->loseItButton.Get();
  if (decline && decline->activeInHierarchy()) {
    std::printf("play: declined the x3 offer at level %d\n", StoredLevel());
    Press(*decline);
  }
  return true;
}

bool PanelPlayer::HandleLosePanel() {
  MenuUI* menu = MenuUI::Instance;
  auto* lose = menu ? dynamic_cast<LoseUI*>(menu->loseUI.Get()) : nullptr;
  if (!lose || !lose->object().activeInHierarchy()) return false;
  if (Showing(lose) && Ready(lose->button.Get())) {
    std::printf("play: restart\n");
    Press(lose->button->object());
  }
  return true;
}

bool PanelPlayer::HandleSkinProgress() {
  DailyMission* mission = DailyMission::Instance;
  if (!mission || !mission->object().activeInHierarchy()) {
    giftChoice_ = 0;
    return false;
  }
  Button* gift = mission->dailyGiftButton.Get();
  Button* skip = mission->dailySkipButton.Get();
  if (!Showing(mission) || !Ready(gift) || !Ready(skip)) return true;  // counting, or moving on
  // The choice is drawn one visit before it is acted on: the cooldown swallows the next 60 calls,
  // and the 61st comes back here with giftChoice_ set and presses.
  if (giftChoice_ == 0) {
    giftChoice_ = Chance(0.5) ? 1 : 2;
    cooldown_ = kReadingFrames;  // a player looks at the new skin before choosing
    return true;
  }
  if (giftChoice_ == 1) {
    giftChoice_ = 2;  // if no video shows, skip next time
    video_ = Video::Gift;
    watchToEnd_ = true;
    videoTarget_ = StoredTarget();
    waitForVideo_ = kVideoWaitFrames;
    Press(gift->object());
    return true;
  }
  std::printf("play: skin gift skipped, target %d\n", StoredTarget());
  Press(skip->object());
  return true;
}

bool PanelPlayer::HandleShop() {
  MenuUI* menu = MenuUI::Instance;
  SceneObject* shopButton = menu ? menu->shopButton.Get() : nullptr;
  Quorix::Shop::Shop* shop = Engine::Current().FindComponent<Quorix::Shop::Shop>();
  if (!shop) {
    shopStep_ = -1;
    // Before a level's run starts the shop button shows: decide once per level.
    LevelController* level = LevelController::Instance;
    if (!shopButton || !shopButton->activeInHierarchy() || !level || shopDecidedFor_ == level) return false;
    // Noted before the draw, so a "no" also stands for this level controller; otherwise the 35%
    // chance would be drawn again on each call and the shop would nearly always open.
    shopDecidedFor_ = level;
    if (!Chance(0.35)) return false;
    std::printf("play: shop opened\n");
    Press(*shopButton);
    shopStep_ = 0;
    return true;
  }
  SceneObject& screen = shop->object();
  const auto child = [&screen](const char* name) -> SceneObject* {
    Transform* t = screen.transform().Find(name);
    return t ? &t->object() : nullptr;
  };
  // One step per visit: 0 unlock, 1 pick a skin, 2 coin video, then close. Each step may do
  // nothing, and a press delays the next one by its cooldown. A shop found open while shopStep_ is
  // -1 goes straight to the default case and is closed.
  switch (shopStep_++) {
    case 0: {
      Button* unlock = shop->unlockButton.Get();
      SaveLoadData* data = SLS::Data();
      // Chance stands last so that a number is drawn only when the unlock can be paid for and
      // pressed.
      if (data && data->Game.Coins.Value() >= Quorix::Shop::Shop::kUnlockCost && Ready(unlock) && Chance(0.7)) {
        std::printf("play: shop unlock for %d\n", static_cast<int>(Quorix::Shop::Shop::kUnlockCost));
        Press(unlock->object());
      }
      return true;
    }
    case 1: {
      std::vector<Quorix::Shop::ShopItemView*> unlocked;
      SaveLoadData* data = SLS::Data();
      for (auto& [id, cell] : shop->items) {
        Quorix::Shop::ShopItemView* view = cell.Get();
        if (!view || !view->ShopItemModel() || !view->ShopItemModel()->ShopItemData()) continue;
        if (view->ShopItemModel()->ShopItemData()->IsUnlocked.Value() && data &&
            view->ShopItemModel()->SkinId() != data->Game.CurSkinId.Value()) {
          unlocked.push_back(view);
        }
      }
      if (!unlocked.empty() && Chance(0.5)) {
        // The upper bound is inclusive, hence size() - 1; the empty test above must come first,
        // because 0 - 1 would wrap to a huge index.
        Quorix::Shop::ShopItemView* pick = unlocked[std::uniform_int_distribution<size_t>(0, unlocked.size() - 1)(random_)];
        std::printf("play: shop picked skin %d\n", pick->ShopItemModel()->SkinId());
        Press(pick->object());
      }
      return true;
    }
    case 2: {
      SceneObject* video = child("VideoButton");
      if (video && video->activeInHierarchy() && Chance(0.3)) {
        video_ = Video::ShopCoins;
        watchToEnd_ = Chance(0.8);
        waitForVideo_ = kVideoWaitFrames;
        Press(*video);
      }
      return true;
    }
    default:
      if (SceneObject* close = child("CloseButton")) {
        std::printf("play: shop closed\n");
        Press(*close);
      }
      shopStep_ = -1;
      return true;
  }
}
