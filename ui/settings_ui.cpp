// SettingsUI: toggles and the open/close fade.
#include "ui/settings_ui.h"

#include "platform/audio/sound.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "save/sls.h"
#include "util/extensions.h"

namespace {

// Applies the stored sound and vibration settings to the icons and services, and fades the toggle
// panel. Init reads both settings; each click handler flips one in the save document, then updates
// its icon and service from the same new value. Opening, closing and hiding all go through the
// OpenClose routine, and the callers stop the running fade before starting another.
void ShowIcon(const Ref<Image>& image, bool on, const std::string& onSprite, const std::string& offSprite) {
  if (Image* i = image.Get()) i->sprite = on ? onSprite : offSprite;
}

void SetAlpha(Image* image, float alpha) {
  if (image) image->color = Extensions::WithAlpha(image->color, alpha);
}

Image* ButtonImage(const Ref<Button>& button) {
  return button ? button->object().GetComponent<Image>() : nullptr;
}

}  // namespace

void SettingsUI::Init() {
  SaveLoadData* data = SLS::Data();
  if (!data) {
    Log::Warning("no save document: the settings keep their defaults", Describe());
    return;
  }
  const bool soundEnabled = data->Settings.SoundEnabled.Value();
  const bool vibrationEnabled = data->Settings.VibrationEnabled.Value();
  ShowIcon(sound, soundEnabled, soundOn, soundOff);
  ShowIcon(vibration, vibrationEnabled, vibrationOn, vibrationOff);
  Haptics::SetOn(vibrationEnabled);
  Sound::SetEnabled(soundEnabled);
}

void SettingsUI::OnSoundClick() {
  SaveLoadData* data = SLS::Data();
  // Without a save document there is nothing to flip, so the click leaves icon and service as they
  // were.
  if (!data) return;
  const bool enabled = !data->Settings.SoundEnabled.Value();
  data->Settings.SoundEnabled.SetValue(enabled);
  ShowIcon(sound, enabled, soundOn, soundOff);
  Sound::SetEnabled(enabled);
}

void SettingsUI::OnVibrationClick() {
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  const bool enabled = !data->Settings.VibrationEnabled.Value();
  data->Settings.VibrationEnabled.SetValue(enabled);
  ShowIcon(vibration, enabled, vibrationOn, vibrationOff);
  Haptics::SetOn(enabled);
}

void SettingsUI::OnClickOnSettings() {
  settingsOpened = !settingsOpened;
  // A fade still running would write the same alphas as the new one, and an old closing fade could
  // switch the vibration button off after the panel has opened.
  StopAllRoutines();
  StartRoutine(OpenClose(settingsOpened));
}

void SettingsUI::ShowSettingsButton() {
  if (settings) settings->object().SetActive(true);
}

void SettingsUI::HideSettingsButton() {
  if (settings) settings->object().SetActive(false);
  StopAllRoutines();
  StartRoutine(OpenClose(false));
}

void SettingsUI::SetPanelAlpha(float alpha) {
  SetAlpha(sound.Get(), alpha);
  SetAlpha(vibration.Get(), alpha);
  SetAlpha(ButtonImage(soundButton), alpha);
  SetAlpha(ButtonImage(vibrationButton), alpha);
  SetAlpha(underlayImage.Get(), alpha);
}

Routine SettingsUI::OpenClose(bool open) {
  const float duration = kFadeDuration;
  float t = 0;
  // The object is switched on before the fade in and off only after the fade out, so both fades
  // can be seen.
  if (open && vibrationButton) vibrationButton->object().SetActive(true);
  while (t < duration) {
    t += Time::Delta();
    SetPanelAlpha(open ? t / duration : 1 - t / duration);
    co_await NextFrame();
  }
  // The last step can overshoot: t = 0.22 of 0.2 gives 1.1 when opening and -0.1 when closing.
  // This sets the exact end value.
  SetPanelAlpha(open ? 1.0f : 0.0f);
  if (!open && vibrationButton) vibrationButton->object().SetActive(false);
}
