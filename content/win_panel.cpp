// The win panel: "LEVEL COMPLETE!" and the reward with a big coin at the top, the green x3
// video button and the "No thanks" control that shows 2 seconds in at the bottom. The middle is
// left open over a light veil, so that the runner's dance under the orbiting camera (and the
// shower of coins) is seen between them; shades behind the top and the bottom keep the texts
// readable.
#include "content/overlay_screens.h"
#include "content/ui_parts.h"
#include "meta/daily_mission.h"
#include "meta/win_ui.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_animation.h"

using namespace ui_parts;

namespace {
const Color kShade{0.03f, 0.06f, 0.13f, 0.8f};
constexpr float kOpenAboveMiddle = 110;  // the top shade ends this far above the middle
constexpr float kOpenBelowMiddle = 240;  // the bottom shade begins this far below the middle
}  // namespace

WinUI& AddWinPanel(SceneObject& overlay, DailyMission& mission) {
  PanelGroup* group = nullptr;
  SceneObject& panel = Panel(overlay, "WinPanel", Color{0.04f, 0.08f, 0.16f, 0.22f}, group);
  // From the top edge down to above the middle, and from the bottom edge up to below it (a tall
  // window gives the canvas more height); each fades out towards the middle.
  SceneObject& top = Filling(panel, "TopShade");
  RectTransform& over = *top.GetComponent<RectTransform>();
  over.anchorMin = {0, 0.5f};
  over.sizeDelta = {0, -kOpenAboveMiddle};
  over.anchoredPosition = {0, kOpenAboveMiddle / 2};
  Picture(top, "gradient", kShade);
  SceneObject& bottom = Filling(panel, "BottomShade");
  RectTransform& reach = *bottom.GetComponent<RectTransform>();
  reach.anchorMax = {1, 0.5f};
  reach.sizeDelta = {0, -kOpenBelowMiddle};
  reach.anchoredPosition = {0, -kOpenBelowMiddle / 2};
  Picture(bottom, "gradient", kShade);
  bottom.transform().SetLocalScale({1, -1, 1});
  Label(Element(panel, "Title", kCentre, {0, 380}, {680, 100}), "LEVEL COMPLETE!", 64, Color{1, 0.88f, 0.3f, 1});

  Picture(Element(panel, "Card", kCentre, {0, 225}, {580, 180}), "rounded", Color{0.13f, 0.17f, 0.27f, 0.92f});
  Picture(Element(panel, "Rays", kCentre, {-180, 225}, {270, 270}), "rays", Color{1, 0.85f, 0.3f, 0.22f});
  Picture(Element(panel, "Coin", kCentre, {-180, 225}, {140, 140}), "coin", Color::White());
  Label(Element(panel, "RewardCaption", kCentre, {70, 268}, {380, 50}), "YOUR REWARD", 34, Color{0.7f, 0.76f, 0.9f, 1});
  TextLabel& reward = Label(Element(panel, "Reward", kCentre, {70, 198}, {400, 100}), "+ 100 $", 80,
                            Color{1, 0.86f, 0.25f, 1});

  Button& x3 = LabelledButton(panel, "X3Button", "GET x3", kCentre, {30, -360}, {460, 140},
                              Color{0.2f, 0.72f, 0.32f, 1}, Color::White(), 60);
  Picture(Element(x3.object(), "Video", {0, 0.5f}, {74, 0}, {90, 90}), "video", Color::White());
  x3.object().AddComponentWith<UIAnimation>([](UIAnimation& a) {  // the pulse invites the tap
    a.ease = Ease::InOutSine;
    a.duration = 0.6f;
    a.endValue = 1.08f;
  });
  Button& decline = LabelledButton(panel, "NoThanks", "No thanks", kCentre, {0, -510}, {320, 80},
                                   Color{1, 1, 1, 0.08f}, Color{0.85f, 0.85f, 0.9f, 1}, 38);
  decline.object().SetActive(false);

  WinUI& win = panel.AddComponentWith<WinUI>([&](WinUI& w) {
    w.canvasGroup = group;
    w.fadeTime = 0.2f;
    w.button = &x3;
    w.loseItButton = &decline.object();
    w.coinText = &reward;
    w.dailyMission = &mission;
  });
  x3.onClick.Add(&win, &WinUI::GetX3Button);
  decline.onClick.Add(&win, &WinUI::Hide);
  return win;
}
