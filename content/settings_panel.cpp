// The settings corner, built as an authored overlay would be. The panel starts closed: its five
// faded graphics at alpha 0 and the vibration toggle's object (which holds the sound toggle, so
// that a closed panel takes no presses) inactive.
#include "content/settings_panel.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/settings_ui.h"

namespace {

// Builds the gear button and a panel of two toggles below it, then connects all three to one
// SettingsUI. Positions are measured from the parent's top-left corner with y pointing up, so
// going down takes negative offsets. The graphics and buttons are created first because SettingsUI
// holds pointers to them, and the click handlers are added last because they need the SettingsUI.
constexpr float kMargin = 32;
constexpr float kButton = 96;
constexpr float kGap = 20;

// Alpha 0 is the closed state of the toggles. The gear is visible from the start, so it sets its
// own colours instead.
const Color kButtonColor{0.16f, 0.19f, 0.26f, 0};
const Color kIconColor{1, 1, 1, 0};

SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, bool active = true) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform(), active);
  o.AddComponentWith<RectTransform>([&](RectTransform& r) {
    // Equal anchors make sizeDelta the element's actual size, and the top-left pivot makes the
    // position that of its top-left corner.
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = position;
    r.sizeDelta = size;
  });
  return o;
}

Image& Icon(SceneObject& button, const std::string& name) {
  SceneObject& icon = button.scene().CreateObject(name, &button.transform());
  icon.AddComponentWith<RectTransform>([](RectTransform& r) {
    r.Fill();
    // On the stretched rectangle this gives 96 - 24 = 72 units a side, 12 in from each edge.
    r.sizeDelta = {-24, -24};  // a margin inside the round button
  });
  return icon.AddComponentWith<Image>([](Image& i) {
    i.color = kIconColor;
    // The icon lies over the button's own image, so it must let the pointer through to it.
    i.raycastTarget = false;
    i.preserveAspect = true;
  });
}

}  // namespace

SettingsUI& AddSettingsPanel(SceneObject& overlay) {
  // Drawn first, behind the toggles; never takes the pointer.
  SceneObject& underlay = Element(overlay, "SettingsUnderlay", {kMargin - 12, -(kMargin + kButton + kGap - 12)},
                                  {kButton + 24, 2 * kButton + kGap + 24});
  Image& underlayImage = underlay.AddComponentWith<Image>([](Image& i) {
    i.sprite = "rounded";
    i.color = Color{0.07f, 0.08f, 0.11f, 0};
    i.raycastTarget = false;
  });

  const Vec2 buttonSize{kButton, kButton};
  SceneObject& vibrationObject =
      Element(overlay, "VibrationButton", {kMargin, -(kMargin + kButton + kGap)}, buttonSize, false);
  vibrationObject.AddComponentWith<Image>([](Image& i) {
    i.sprite = "circle";
    i.color = kButtonColor;
  });
  Button& vibrationButton = vibrationObject.AddComponent<Button>();
  Image& vibrationIcon = Icon(vibrationObject, "VibrationIcon");

  // The position is relative to the vibration button: -116 inside a parent at -148 puts it at -264
  // in the overlay. Its own active flag is true, so activating the parent brings up both toggles.
  SceneObject& soundObject = Element(vibrationObject, "SoundButton", {0, -(kButton + kGap)}, buttonSize);
  soundObject.AddComponentWith<Image>([](Image& i) {
    i.sprite = "circle";
    i.color = kButtonColor;
  });
  Button& soundButton = soundObject.AddComponent<Button>();
  Image& soundIcon = Icon(soundObject, "SoundIcon");

  SceneObject& gear = Element(overlay, "SettingsButton", {kMargin, -kMargin}, buttonSize);
  Image& gearImage = gear.AddComponentWith<Image>([](Image& i) {
    i.sprite = "circle";
    i.color = Color{0.16f, 0.19f, 0.26f, 0.85f};
  });
  Button& gearButton = gear.AddComponent<Button>();
  Image& gearIcon = Icon(gear, "SettingsIcon");
  gearIcon.sprite = "icon_settings";
  // Replaces the transparent colour that Icon() gives, or the gear would stay invisible.
  gearIcon.color = Color::White();

  // The two toggle icons have no sprite yet; SettingsUI receives the names for their on and off
  // states along with the images.
  SettingsUI& settings = overlay.AddComponentWith<SettingsUI>([&](SettingsUI& s) {
    s.soundOn = "icon_sound_on";
    s.soundOff = "icon_sound_off";
    s.vibrationOn = "icon_vibration_on";
    s.vibrationOff = "icon_vibration_off";
    s.soundButton = &soundButton;
    s.vibrationButton = &vibrationButton;
    s.underlayImage = &underlayImage;
    s.settings = &gearImage;
    s.sound = &soundIcon;
    s.vibration = &vibrationIcon;
  });
  gearButton.onClick.Add(&settings, &SettingsUI::OnClickOnSettings);
  soundButton.onClick.Add(&settings, &SettingsUI::OnSoundClick);
  vibrationButton.onClick.Add(&settings, &SettingsUI::OnVibrationClick);
  return settings;
}
