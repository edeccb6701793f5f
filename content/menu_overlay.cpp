// Main scene part: the menu overlay, on its own canvas above the input layer. In drawing order:
// the skin progress, win, lose and shop screens; the top bar (level label, restart control,
// coin counter) and the shop button, visible over the panels so that the player sees the coins
// arrive; the settings corner; the flying coins; and the black cover over everything.
#include "content/main_scene.h"
#include "content/overlay_screens.h"
#include "content/settings_panel.h"
#include "content/ui_parts.h"
#include "meta/daily_mission.h"
#include "meta/lose_ui.h"
#include "meta/shop/shop.h"
#include "meta/win_ui.h"
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/menu_ui.h"
#include "ui/settings_ui.h"

void AddMenuOverlay(Scene& scene) {
  SceneObject& overlay = scene.CreateObject("MenuUI");
  overlay.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 10; });  // over the level's own canvases

  DailyMission& mission = AddSkinProgressPanel(overlay);
  WinUI& win = AddWinPanel(overlay, mission);
  LoseUI& lose = AddLosePanel(overlay);

  SceneObject& shop = scene.CreateObject("ShopButton", &overlay.transform(), false);
  shop.AddComponentWith<RectTransform>([](RectTransform& r) {
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.anchoredPosition = {-32, -32};
    r.sizeDelta = {180, 96};
  });
  shop.AddComponentWith<Image>([](Image& i) {
    i.sprite = "rounded";
    i.color = Color(0.98f, 0.76f, 0.18f, 1);
  });
  Button& shopButton = shop.AddComponent<Button>();
  SceneObject& label = scene.CreateObject("Label", &shop.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "SHOP";
    t.fontSize = 40;
    t.bold = true;
    t.color = Color(0.25f, 0.15f, 0.02f, 1);
  });
  Quorix::Shop::Shop& shopScreen = AddShopScreen(overlay, shopButton);
  shop.transform().SetSiblingIndex(overlay.transform().childCount() - 1);  // over the shop screen

  const TopBar bar = AddTopBar(overlay);
  SettingsUI& settings = AddSettingsPanel(overlay);
  // The shop covers the whole view and has its own close control: the gear (and its panel, which
  // would lie over the preview) steps aside while the shop is open. An open panel closes as at a
  // press of the gear, so the next press opens it again; HideSettingsButton is not used here, as
  // its closing fade starts near opaque and would flash a closed panel's backdrop over the shop.
  const Ref<SettingsUI> settingsRef(settings);
  shopButton.onClick.Add([settingsRef] {
    SettingsUI* s = settingsRef.Get();
    if (!s) return;
    if (s->settingsOpened) s->OnClickOnSettings();
    if (s->settings) s->settings->object().SetActive(false);
  });
  if (Transform* close = shopScreen.transform().Find("CloseButton")) {
    if (Button* closeButton = close->object().GetComponent<Button>()) {
      closeButton->onClick.Add(&settings, &SettingsUI::ShowSettingsButton);
    }
  }
  SceneObject* winSource = nullptr;
  CoinsAnimator& coins = AddFlyingCoins(overlay, *bar.coinIcon, winSource);
  win.coinsAnimator = &coins;
  win.coinSource = winSource;
  Image& cover = AddBlackCover(overlay);

  overlay.AddComponentWith<MenuUI>([&](MenuUI& menu) {
    menu.shopButton = Ref<SceneObject>(shop);
    menu.settingsUI = Ref<Component>(settings);
    menu.winUI = &win;
    menu.loseUI = &lose;
    menu.blackImage = &cover;
    menu.restartButton = bar.restart;
  });
}
