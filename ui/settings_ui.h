// SettingsUI: the settings corner of the overlay. The settings button opens and closes a small
// panel with the sound and vibration toggles in a 0.2 s fade; each toggle flips its stored
// setting and shows the matching icon. Vibration also switches the haptics service, sound the
// sound effects.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class SettingsUI : public Component {
 public:
  std::string soundOn;       // sound icon while sound is on
  std::string soundOff;      // ... while it is off
  std::string vibrationOn;   // vibration icon while vibration is on
  std::string vibrationOff;  // ... while it is off
  Ref<Button> soundButton;      // the sound toggle
  Ref<Button> vibrationButton;  // the vibration toggle; its object is shown while the panel is open
  Ref<Image> underlayImage;     // the panel's backdrop
  Ref<Image> settings;          // the settings button's image; its object is the button
  Ref<Image> sound;             // shows the sound icon
  Ref<Image> vibration;         // shows the vibration icon
  bool settingsOpened = false;

  static constexpr float kFadeDuration = 0.2f;

  // Icons and the haptics and sound switches from the stored settings; also before the first frame.
  void Init();
  void ShowSettingsButton();
  // Hides the button and fades the panel closed; settingsOpened keeps its value.
  void HideSettingsButton();
  void OnClickOnSettings();
  void OnSoundClick();
  void OnVibrationClick();

  void OnFirstFrame() override { Init(); }
  const char* KindName() const override { return "SettingsUI"; }

 private:
  Routine OpenClose(bool open);
  void SetPanelAlpha(float alpha);
};
