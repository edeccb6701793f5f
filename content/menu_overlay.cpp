// Main scene part: the menu overlay, on its own canvas above the input layer. For now it holds
// the shop button, shown while the runner waits for the first drag.
#include "content/main_scene.h"
#include "content/settings_panel.h"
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

  SceneObject& shop = scene.CreateObject("ShopButton", &overlay.transform(), false);
  shop.AddComponentWith<RectTransform>([](RectTransform& r) {
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.anchoredPosition = {-32, -32};
    r.sizeDelta = {180, 96};
  });
  shop.AddComponentWith<Image>([](Image& i) { i.color = Color(0.98f, 0.76f, 0.18f, 1); });
  shop.AddComponent<Button>();
  SceneObject& label = scene.CreateObject("Label", &shop.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "SHOP";
    t.fontSize = 40;
    t.bold = true;
    t.color = Color(0.25f, 0.15f, 0.02f, 1);
  });

  SettingsUI& settings = AddSettingsPanel(overlay);
  overlay.AddComponentWith<MenuUI>([&shop, &settings](MenuUI& menu) {
    menu.shopButton = Ref<SceneObject>(shop);
    menu.settingsUI = Ref<Component>(settings);
  });
}
