// The settings corner in the main scene: the gear opens the panel, the toggles store their
// settings, and a closed panel takes no presses.
#include "content/settings_panel.h"

#include <gtest/gtest.h>

#include "platform/input/ui_event_system.h"
#include "tests/content/main_scene_fixture.h"
#include "ui/settings_ui.h"

namespace {

class SettingsPanelTest : public MainSceneFixture {};

TEST_F(SettingsPanelTest, TheGearOpensThePanelWhoseTogglesStoreTheirSettings) {
  Start();
  const SettingsUI* settings = engine->FindComponent<SettingsUI>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(Find("VibrationButton")->activeInHierarchy()) << "closed at start";
  EXPECT_EQ(settings->sound->sprite, "icon_sound_on");
  const Vec2 soundButton = ScreenCentre("SoundButton");

  Tap("SettingsButton");
  StepSeconds(0.3);
  EXPECT_TRUE(settings->settingsOpened);
  EXPECT_FLOAT_EQ(settings->underlayImage->color.a, 1);
  Tap("SoundButton");
  Tap("VibrationButton");
  EXPECT_FALSE(SLS::Data()->Settings.SoundEnabled.Value());
  EXPECT_FALSE(SLS::Data()->Settings.VibrationEnabled.Value());
  EXPECT_EQ(settings->sound->sprite, "icon_sound_off");
  EXPECT_EQ(settings->vibration->sprite, "icon_vibration_off");
  EXPECT_FALSE(Sound::Enabled());
  EXPECT_FALSE(Haptics::IsOn());

  Tap("SettingsButton");
  StepSeconds(0.3);
  EXPECT_FALSE(Find("VibrationButton")->activeInHierarchy());
  Pointer::Press(soundButton);  // where the sound toggle was: nothing there now
  Pointer::Release();
  Step();
  EXPECT_FALSE(SLS::Data()->Settings.SoundEnabled.Value());
}

TEST_F(SettingsPanelTest, EnterOnTheFirstScreenPressesTheGear) {
  Start();
  EXPECT_EQ(&engine->System<UiEventSystem>().FocusedButton()->object(), Find("SettingsButton"));
  Pointer::Submit();
  Step();
  EXPECT_TRUE(engine->FindComponent<SettingsUI>()->settingsOpened);
}

}  // namespace
