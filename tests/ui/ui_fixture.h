// Test fixture for the interface shell: the game's controllers (see GameFixture) with the real
// menu overlay and two counting panels, plus the overlay's black cover and restart control, and
// the level label.
#pragma once

#include "platform/input/ui_event_system.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/game_fixture.h"
#include "ui/level_ui.h"
#include "ui/menu_ui.h"

// A fading panel that counts how often it is shown.
class CountingFadingPanel : public CanvasGroupUI {
 public:
  int shows = 0;
  void Show() override {
    ++shows;
    Journal::Current().Add("show " + object().name());
  }
};

class UiFixture : public GameFixture {
 protected:
  void AddOverlay(SceneObject& menu) override {
    winShown = &Create("WinUI", true, &menu.transform()).AddComponent<CountingFadingPanel>();
    loseShown = &Create("LoseUI", true, &menu.transform()).AddComponent<CountingFadingPanel>();
    menu.AddComponentWith<MenuUI>([this](MenuUI& m) {
      m.winUI = winShown;
      m.loseUI = loseShown;
    });
  }

  // Builds the controllers, then the cover, the restart button and the label on the overlay.
  void BuildOverlay(int templates = 3) {
    BuildMain(templates);
    SceneObject& menu = *engine->activeScene().Find("MenuUI");
    engine->Build([&] {
      SceneObject& cover = Create("Black", true, &menu.transform());
      cover.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
      black = &cover.AddComponentWith<Image>([](Image& i) { i.color = Color(0, 0, 0, 0); });
      SceneObject& restartObject = Create("Restart", true, &menu.transform());
      restartObject.AddComponentWith<RectTransform>([](RectTransform& r) { r.anchoredPosition = {0, -500}; });
      restartObject.AddComponent<Image>();
      restart = &restartObject.AddComponent<Button>();
      SceneObject& labelObject = Create("Level", true, &menu.transform());
      labelObject.AddComponent<RectTransform>();
      label = &labelObject.AddComponent<TextLabel>();
      levelUi = &labelObject.AddComponentWith<Quorix::UI::LevelUI>([this](Quorix::UI::LevelUI& l) { l.levelText = label; });
    });
    MenuUI::Instance->blackImage = black;
    MenuUI::Instance->restartButton = restart;
  }

  CountingFadingPanel* winShown = nullptr;
  CountingFadingPanel* loseShown = nullptr;
  Image* black = nullptr;
  Button* restart = nullptr;
  TextLabel* label = nullptr;
  Quorix::UI::LevelUI* levelUi = nullptr;
};
