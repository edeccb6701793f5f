// The top of the view: the level label in the middle with a small restart control beside it,
// and the coin counter (a coin and the count) on the right, under the shop button.
#include "content/overlay_screens.h"
#include "content/ui_parts.h"
#include "meta/coins_form.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/level_ui.h"

using namespace ui_parts;

TopBar AddTopBar(SceneObject& overlay) {
  TopBar bar;
  SceneObject& level = Element(overlay, "LevelLabel", kTop, {0, -62}, {300, 70});
  TextLabel& levelText = Label(level, "Level 1", 50, Color::White());
  StandOut(levelText, {16, 2});  // white letters read on a pale sky too
  Quorix::UI::LevelUI& levelUi =
      level.AddComponentWith<Quorix::UI::LevelUI>([&levelText](Quorix::UI::LevelUI& l) { l.levelText = &levelText; });

  // A round restart control left of the label, clear of the shop button on the right.
  SceneObject& restart = Element(overlay, "RestartButton", kTop, {-178, -62}, {76, 76});
  Picture(restart, "circle", Color{0.16f, 0.19f, 0.26f, 0.85f}, true);
  SceneObject& arrow = Filling(restart, "Arrow");
  arrow.GetComponent<RectTransform>()->sizeDelta = {-22, -22};
  Picture(arrow, "restart", Color::White());
  bar.restart = &restart.AddComponent<Button>();
  bar.restart->onClick.Add(&levelUi, &Quorix::UI::LevelUI::Restart);

  // Narrow and to the right, clear of the runner's status label in the middle.
  SceneObject& counter = Element(overlay, "CoinCounter", kTopRight, {-105, -166}, {170, 58});
  Picture(counter, "rounded", Color{0.08f, 0.1f, 0.15f, 0.7f});
  SceneObject& coin = Element(counter, "CoinIcon", {0, 0.5f}, {31, 0}, {52, 52});
  Picture(coin, "coin", Color::White());
  bar.coinIcon = coin.GetComponent<RectTransform>();
  SceneObject& count = Element(counter, "Count", {0, 0.5f}, {110, 0}, {100, 56});  // a margin to the right
  TextLabel& countText = Label(count, "0", 36, Color{1, 0.9f, 0.45f, 1}, true, TextAlign::Left);
  countText.wrap = false;  // a long count gets smaller rather than breaking or leaving its plate
  countText.shrinkToFit = true;
  counter.AddComponentWith<CoinsForm>([&countText](CoinsForm& c) { c.coinsCount = &countText; });
  return bar;
}
