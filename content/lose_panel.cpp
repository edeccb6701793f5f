// The lose panel: "OUT OF CASH!", an empty grey coin, and the orange restart button.
#include "content/overlay_screens.h"
#include "content/ui_parts.h"
#include "meta/lose_ui.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"

using namespace ui_parts;

// Builds the texts, the coin and the restart button under a new panel, then adds a LoseUI that
// holds the panel's canvas group and the button. The widgets come first because LoseUI is given
// pointers to them.
LoseUI& AddLosePanel(SceneObject& overlay) {
  PanelGroup* group = nullptr;
  SceneObject& panel = Panel(overlay, "LosePanel", Color{0.16f, 0.03f, 0.05f, 0.88f}, group);
  Label(Element(panel, "Title", kCentre, {0, 360}, {680, 100}), "OUT OF CASH!", 72, Color{1, 0.42f, 0.36f, 1});
  Label(Element(panel, "Hint", kCentre, {0, 280}, {640, 60}), "You went broke on a hazard", 38,
        Color{0.95f, 0.85f, 0.85f, 1}, false);
  // The ordinary coin sprite, greyed by its tint.
  Picture(Element(panel, "EmptyCoin", kCentre, {0, 60}, {260, 260}), "coin", Color{0.45f, 0.42f, 0.42f, 1});
  Label(Element(panel, "Zero", kCentre, {0, -120}, {400, 80}), "0 $", 64, Color{0.8f, 0.75f, 0.75f, 1});
  Button& restart = LabelledButton(panel, "RestartButton", "TRY AGAIN", kCentre, {0, -300}, {460, 140},
                                   Color{0.98f, 0.55f, 0.16f, 1}, Color::White(), 60);
  LoseUI& lose = panel.AddComponentWith<LoseUI>([&](LoseUI& l) {
    l.canvasGroup = group;
    l.fadeTime = 0.2f;
    l.button = &restart;
  });
  // Bound last, since the button exists before the LoseUI that handles its press.
  restart.onClick.Add(&lose, &LoseUI::Hide);
  return lose;
}
