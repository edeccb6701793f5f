// Test fixture for the rewards: the game's controllers (GameFixture) with the real win, lose and
// skin progress panels on the overlay, a shop of three skins, and a hand on the rewarded videos.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/player_skins.h"
#include "meta/daily_mission.h"
#include "meta/lose_ui.h"
#include "meta/shop/shop.h"
#include "meta/win_ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_group.h"
#include "services/ads_helper.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_http_server.h"
#include "ui/menu_ui.h"

class MetaFixture : public GameFixture {
 protected:
  // The real menu overlay; BuildGame gives it its win and lose panels.
  void AddOverlay(SceneObject& menu) override { menu.AddComponent<MenuUI>(); }

  // ---- Rewarded videos, through the ad controller on the simulated network: no start-up delay
  // or latency, one-second videos whose close control shows at once.
  // Before BuildGame: whether the network finds videos to show.
  void SetVideoReady(bool ready) { videosFilled = ready; }
  // Watches the shown video to its end and closes it, as a viewer would; the reward callback
  // then runs from the frame loop. False when no video was shown.
  bool WatchVideo() {
    Step();  // the overlay opens at the end of the frame of the show
    AdOverlay* ad = AdOverlay::Find();
    if (!ad) return false;
    for (int i = 0; i < 600 && !ad->Finished(); ++i) Step();
    Pointer::Press(ad->CloseControlPosition());
    Pointer::Release();
    for (int i = 0; i < 5; ++i) Step();
    return true;
  }
  bool VideoShown() {
    Step();
    return AdOverlay::Find() != nullptr;
  }
  int InterstitialRequests() const {
    int n = 0;
    const std::string call = "AdsHelper.ShowInterstitial";  // every request writes this line first
    for (const LogLine& line : Log::Lines()) {
      n += line.text.size() >= call.size() && line.text.compare(line.text.size() - call.size(), call.size(), call) == 0;
    }
    return n;
  }
  void AddAds() {
    AdSimulation sim;
    sim.initDelay = 0;
    sim.latency = 0;
    sim.fill = videosFilled ? 1 : 0;
    sim.rewardedSeconds = 1;
    sim.interstitialSeconds = 1;
    sim.closeAfter = 0;
    SimulatedAdNetwork& network = engine->System<SimulatedAdNetwork>();
    network.Configure(sim);
    Create("AdsHelper").AddComponentWith<AdsHelper>([&network](AdsHelper& a) {
      a.interstitialAdUnitId = "interstitial";
      a.rewardedAdUnitId = "rewarded";
      a.echoServer = RefusedUrl();
      a.network = &network;
    });
  }

  bool videosFilled = true;

  // ---- The scene
  static SceneObject& Element(SceneObject& parent, const std::string& name, bool active = true) {
    SceneObject& o = parent.scene().CreateObject(name, &parent.transform(), active);
    o.AddComponent<RectTransform>();
    return o;
  }
  static Button& ButtonOn(SceneObject& parent, const std::string& name, bool active = true) {
    SceneObject& o = Element(parent, name, active);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }

  // The controllers, then the panels and the shop; with `shopItems` the shop is active from the
  // start (it builds the stored item list before its first frame).
  void BuildGame(bool withShop = true, int templates = 3) {
    BuildMain(templates);
    SceneObject& menu = *engine->activeScene().Find("MenuUI");
    menu.AddComponent<Canvas>();
    engine->Build([&] {
      AddAds();
      SceneObject& dm = Element(menu, "DailyMission", false);
      PanelGroup& dmGroup = dm.AddComponent<PanelGroup>();
      gift = &ButtonOn(dm, "Gift");
      skip = &ButtonOn(dm, "Skip");
      progressText = &Element(dm, "Percent").AddComponent<TextLabel>();
      progressImage = &Element(dm, "Fill").AddComponent<Image>();
      rays = &Element(dm, "Rays").AddComponent<Image>();
      rewardImage = &Element(dm, "Reward").AddComponent<Image>();
      mission = &dm.AddComponentWith<DailyMission>([&](DailyMission& d) {
        d.canvasGroup = &dmGroup;
        d.dailyGiftButton = gift;
        d.dailySkipButton = skip;
        d.dailyRewardProgressText = progressText;
        d.dailyRewardProgressImage = progressImage;
        d.dailyRaysImage = rays;
        d.dailyImage = rewardImage;
        d.skins = {"skin1", "skin2", "skin3"};
        d.coinSprite = "coin";
      });

      SceneObject& w = Element(menu, "WinPanel", false);
      PanelGroup& wGroup = w.AddComponent<PanelGroup>();
      x3 = &ButtonOn(w, "X3");
      decline = &ButtonOn(w, "NoThanks");
      coinText = &Element(w, "Reward").AddComponent<TextLabel>();
      winPanel = &w.AddComponentWith<WinUI>([&](WinUI& p) {
        p.canvasGroup = &wGroup;
        p.button = x3;
        p.loseItButton = &decline->object();
        p.coinText = coinText;
        p.dailyMission = mission;
      });

      SceneObject& l = Element(menu, "LosePanel", false);
      PanelGroup& lGroup = l.AddComponent<PanelGroup>();
      restart = &ButtonOn(l, "Restart");
      losePanel = &l.AddComponentWith<LoseUI>([&](LoseUI& p) {
        p.canvasGroup = &lGroup;
        p.button = restart;
      });

      if (withShop) BuildShop(menu, true);
    });
    MenuUI::Instance->winUI = winPanel;
    MenuUI::Instance->loseUI = losePanel;
  }

  // Three skins, ids 101..103; the first is open on start.
  void BuildShop(SceneObject& menu, bool active) {
    SceneObject& s = Element(menu, "Shop", active);
    SceneObject& grid = Element(s, "Grid");
    SceneObject& stage = Create("Stage");
    for (int i = 0; i < 3; ++i) {
      models.push_back(std::make_shared<Quorix::Shop::ShopItemModel>(
          101 + i, 1 + i, "Skin " + std::to_string(i + 1), "skin" + std::to_string(i + 1),
          SceneTemplate{"Figure " + std::to_string(i + 1), {}, {}, nullptr}, 500, i == 0));
    }
    shop = &s.AddComponentWith<Quorix::Shop::Shop>([&](Quorix::Shop::Shop& sh) {
      sh.container = &grid;
      sh.renderContainer = &stage;
      sh.data = models;
      sh.fakeCount = fakeCells;
      sh.itemPrefab = SceneTemplate{"Cell", {}, {}, [](SceneObject& cell) {
                                      cell.AddComponent<RectTransform>();
                                      Button& b = ButtonOn(cell, "Hit");
                                      Image& picture = Element(cell, "Picture").AddComponent<Image>();
                                      Image& frame = Element(cell, "Frame").AddComponent<Image>();
                                      RectTransform& cover = *Element(cell, "Lock").GetComponent<RectTransform>();
                                      TextLabel& name = Element(cell, "Name").AddComponent<TextLabel>();
                                      SceneObject& price = Element(cell, "Price");
                                      TextLabel& cost = Element(price, "Cost").AddComponent<TextLabel>();
                                      TextLabel& owned = Element(cell, "Owned").AddComponent<TextLabel>();
                                      cell.AddComponentWith<Quorix::Shop::ShopItemView>([&](Quorix::Shop::ShopItemView& v) {
                                        v.button = &b;
                                        v.image = &picture;
                                        v.outline = &frame;
                                        v.curtain = &cover;
                                        v.nameText = &name;
                                        v.costText = &cost;
                                        v.priceTag = price.GetComponent<RectTransform>();
                                        v.stateText = &owned;
                                      });
                                    }};
      unlock = &ButtonOn(s, "Unlock");
      sh.unlockButton = unlock;
      unlockGroup = &unlock->object().AddComponent<PanelGroup>();
      sh.unlockGroup = unlockGroup;
      notice = &Element(s, "Notice").AddComponent<TextLabel>();
      sh.notice = notice;
    });
  }

  // Ends the current level as won through the outcome object.
  void WinLevel() {
    Play();
    LevelController::Instance->SetWin();
  }
  // Wins, declines the x3 offer and lets the progress panel move on: one full won level.
  void WinAndDecline() {
    WinLevel();
    winPanel->Hide();
    StepSeconds(1.1);
  }

  // Three plain figures under a PlayerSkins, as the runner has them.
  void BuildFigures() {
    engine->Build([&] {
      SceneObject& runner = Create("Runner");
      girls.clear();
      for (int i = 1; i <= 3; ++i) girls.emplace_back(Create("Girl " + std::to_string(i), false, &runner.transform()));
      runner.AddComponentWith<PlayerSkins>([this](PlayerSkins& s) { s.girls = girls; });
    });
  }
  // The skin id whose figure shows; 0 when none does.
  int32_t WornSkin() {
    for (int i = 1; i <= 3; ++i) {
      if (girls[static_cast<size_t>(i - 1)]->activeSelf()) return i;
    }
    return 0;
  }
  // Hides every figure, so that the next SetSkins shows.
  void HideFigures() {
    for (const Ref<SceneObject>& girl : girls) girl->SetActive(false);
  }

  int32_t Coins() { return Doc().Game.Coins.Value(); }
  int32_t Target() { return Doc().Game.ShowRandomSkin.Value(); }
  Quorix::Shop::ShopItemView* CellOf(int id) { return shop->items[id].Get(); }
  bool Shown(const Component& c) const { return c.object().activeInHierarchy(); }
  bool Shown(const SceneObject& o) const { return o.activeInHierarchy(); }

  std::vector<Ref<SceneObject>> girls;
  int fakeCells = 0;
  std::vector<std::shared_ptr<Quorix::Shop::ShopItemModel>> models;
  WinUI* winPanel = nullptr;
  LoseUI* losePanel = nullptr;
  DailyMission* mission = nullptr;
  Quorix::Shop::Shop* shop = nullptr;
  Button *x3 = nullptr, *decline = nullptr, *restart = nullptr, *gift = nullptr, *skip = nullptr, *unlock = nullptr;
  TextLabel *coinText = nullptr, *progressText = nullptr, *notice = nullptr;
  PanelGroup* unlockGroup = nullptr;
  Image *progressImage = nullptr, *rays = nullptr, *rewardImage = nullptr;
};
