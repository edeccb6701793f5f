// The skin progress panel: the reward's picture filling up from the bottom in front of its dim
// silhouette, the percentage under it, and at a completed cycle the rays, "New Skin!", the
// claim-by-video button and the skip control.
#include "content/overlay_screens.h"
#include "content/ui_parts.h"
#include "meta/daily_mission.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "ui/ui_animation.h"

using namespace ui_parts;

// Starts from the shared inactive, transparent panel, adds the pictures, texts and buttons as its
// children, and then puts a DailyMission on the panel itself with pointers to those parts. The
// mission comes last because it needs the finished parts, and the buttons are wired after it
// because their handlers need its address. The caller gets the mission back, and AddWinPanel takes
// it as a parameter.
DailyMission& AddSkinProgressPanel(SceneObject& overlay) {
  PanelGroup* group = nullptr;
  SceneObject& panel = Panel(overlay, "DailyMission", Color{0.07f, 0.05f, 0.16f, 0.9f}, group);
  Label(Element(panel, "Title", kCentre, {0, 372}, {640, 90}), "SKIN PROGRESS", 60, Color{1, 0.9f, 0.45f, 1});

  Image& rays = Picture(Element(panel, "Rays", kCentre, {0, 110}, {720, 720}, false), "rays",
                        Color{1, 0.86f, 0.35f, 0.45f});
  Image& silhouette = Picture(Element(panel, "RewardPicture", kCentre, {0, 110}, {400, 400}), "coin",
                              Color{0.22f, 0.2f, 0.32f, 1});
  // Same anchor, position, size and sprite as the silhouette, so the filled part covers it
  // exactly; change both together.
  SceneObject& fillObject = Element(panel, "RewardFill", kCentre, {0, 110}, {400, 400});
  Image& fill = Picture(fillObject, "coin", Color::White());
  fill.fillMethod = FillMethod::Vertical;
  fill.fillOrigin = 0;

  TextLabel& percent = Label(Element(panel, "Percent", kCentre, {0, -170}, {600, 110}), "0%", 84,
                             Color{1, 1, 1, 1});
  Button& gift = LabelledButton(panel, "GiftButton", "CLAIM", kCentre, {30, -330}, {440, 130},
                                Color{0.2f, 0.72f, 0.32f, 1}, Color::White(), 56);
  // Anchored to the button's left edge: 84 wide with its middle at 70, it covers 28 to 112 of the
  // button's 440 units.
  Picture(Element(gift.object(), "Video", {0, 0.5f}, {70, 0}, {84, 84}), "video", Color::White());
  gift.object().AddComponentWith<UIAnimation>([](UIAnimation& a) {  // the pulse invites the tap
    a.ease = Ease::InOutSine;
    a.duration = 0.6f;
    a.endValue = 1.08f;
  });
  // LabelledButton has no inactive option, so the button is switched off after it is built.
  gift.object().SetActive(false);
  Button& skip = LabelledButton(panel, "SkipButton", "No thanks", kCentre, {0, -470}, {320, 80},
                                Color{1, 1, 1, 0.08f}, Color{0.85f, 0.85f, 0.9f, 1}, 38);
  skip.object().SetActive(false);

  DailyMission& mission = panel.AddComponentWith<DailyMission>([&](DailyMission& d) {
    d.canvasGroup = group;
    d.fadeTime = 0.2f;
    d.dailyGiftButton = &gift;
    d.dailySkipButton = &skip;
    d.dailyRewardProgressText = &percent;
    d.dailyRewardProgressImage = &fill;
    d.dailyRaysImage = &rays;
    d.dailyImage = &silhouette;
    d.skins = {"skin_blonde", "skin_red", "skin_dark"};
    // The sprite that both the silhouette and the fill start with.
    d.coinSprite = "coin";
  });
  gift.onClick.Add(&mission, &DailyMission::GetGiftButton);
  skip.onClick.Add(&mission, &DailyMission::SkipReward);
  return mission;
}
