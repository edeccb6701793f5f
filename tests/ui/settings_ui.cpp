// SettingsUI: the toggles store their settings and switch haptics and sound; the panel fades
// open and closed in 0.2 s.
#include "ui/settings_ui.h"

#include <gtest/gtest.h>

#include "game/level_controller.h"
#include "platform/audio/sound.h"
#include "platform/haptics/haptics.h"
#include "save/sls.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds a closed settings panel on a save component backed by the in-memory store, then presses
// its buttons through their handlers. The toggle tests follow one press through the saved data,
// the icon and the recorded sounds or pulses. The fade tests step the clock and compare the alphas
// of the five graphics. Haptics and Sound keep static state that outlives an engine, so it is
// reset before and after each test.
class SettingsUITest : public EngineFixture {
 protected:
  SettingsUITest() {
    Haptics::SetOn(true);
    Haptics::ClearRecorded();
    Sound::SetEnabled(true);
    Sound::ClearRecorded();
  }
  ~SettingsUITest() override {
    // The engine goes first, so what its components may record while being destroyed is cleared
    // below.
    engine.reset();
    Haptics::SetOn(true);
    Haptics::ClearRecorded();
    Sound::SetEnabled(true);
    Sound::ClearRecorded();
  }

  Image& AddImage(const std::string& name, Transform* parent = nullptr, bool active = true) {
    // Alpha 0 is the closed state; the blue of 0.6 lets ExpectAlphas notice a fade that touches
    // the colour.
    return Create(name, active, parent).AddComponentWith<Image>([](Image& i) { i.color = Color(0.2f, 0.4f, 0.6f, 0); });
  }

  // The save component, then the panel as the overlay builds it (closed: alphas 0, the
  // vibration button's object inactive).
  SettingsUI& Build() {
    // Uses the fixture's store, so a test can fill it before Build and read what a press saved.
    Create("Save").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &store; });
    Image& underlay = AddImage("Underlay");
    // The vibration icon and the sound button hang below this inactive object, so switching it on
    // or off shows or hides them together.
    Image& vibrationBack = AddImage("VibrationButton", nullptr, false);
    Button& vibrationButton = vibrationBack.object().AddComponent<Button>();
    Image& vibrationIcon = AddImage("VibrationIcon", &vibrationBack.transform());
    Image& soundBack = AddImage("SoundButton", &vibrationBack.transform());
    Button& soundButton = soundBack.object().AddComponent<Button>();
    Image& soundIcon = AddImage("SoundIcon", &soundBack.transform());
    Image& gear = AddImage("SettingsButton");
    // The gear is left out: it does not fade with the panel.
    images = {&soundIcon, &vibrationIcon, &soundBack, &vibrationBack, &underlay};
    return Create("Settings").AddComponentWith<SettingsUI>([&](SettingsUI& s) {
      s.soundOn = "sound on";
      s.soundOff = "sound off";
      s.vibrationOn = "vibration on";
      s.vibrationOff = "vibration off";
      s.soundButton = &soundButton;
      s.vibrationButton = &vibrationButton;
      s.underlayImage = &underlay;
      s.settings = &gear;
      s.sound = &soundIcon;
      s.vibration = &vibrationIcon;
    });
  }

  void ExpectAlphas(float alpha, float tolerance = 1e-6f) {
    for (Image* image : images) {
      EXPECT_NEAR(image->color.a, alpha, tolerance) << image->object().name();
      EXPECT_FLOAT_EQ(image->color.b, 0.6f) << "only the alpha changes";
    }
  }

  std::vector<Image*> images;  // the five faded graphics
};

TEST_F(SettingsUITest, SoundToggleTwiceReturnsValueAndIconAndStoresEachPress) {
  SettingsUI& settings = Build();
  Step();
  EXPECT_EQ(settings.sound->sprite, "sound on");

  settings.OnSoundClick();
  EXPECT_FALSE(SLS::Data()->Settings.SoundEnabled.Value());
  EXPECT_EQ(settings.sound->sprite, "sound off");
  // The first press is in the store with no frame in between; the second, soon after it, has to
  // wait for the quiet period.
  EXPECT_NE(store.GetTextOr("Data", "").find(R"("SoundEnabled":{"Value":false})"), std::string::npos);
  Sound::Play(SoundEffect::Pickup);
  EXPECT_TRUE(Sound::Recorded().empty()) << "sound off silences the effects";

  settings.OnSoundClick();
  EXPECT_TRUE(SLS::Data()->Settings.SoundEnabled.Value());
  EXPECT_EQ(settings.sound->sprite, "sound on");
  StepSeconds(1.1);  // the second change is written at the end of the quiet period
  EXPECT_NE(store.GetTextOr("Data", "").find(R"("SoundEnabled":{"Value":true})"), std::string::npos);
  Sound::Play(SoundEffect::Pickup);
  EXPECT_EQ(Sound::Recorded(), std::vector<SoundEffect>{SoundEffect::Pickup});
}

TEST_F(SettingsUITest, VibrationOffSilencesWinLoseAndContactPulsesUntilOnAgain) {
  SettingsUI& settings = Build();
  Step();
  settings.OnVibrationClick();
  EXPECT_EQ(settings.vibration->sprite, "vibration off");
  EXPECT_FALSE(SLS::Data()->Settings.VibrationEnabled.Value());

  // Each call ends a level of its own, so an earlier ending cannot affect a later one.
  auto endLevel = [this](bool win) {
    LevelController& level = Create("Level").AddComponent<LevelController>();
    level.playing = true;
    win ? level.SetWin() : level.SetLose();
  };
  endLevel(true);
  endLevel(false);
  Haptics::Light();  // a contact
  EXPECT_TRUE(Haptics::Recorded().empty());

  settings.OnVibrationClick();
  EXPECT_EQ(settings.vibration->sprite, "vibration on");
  endLevel(true);
  Haptics::Light();
  // The win gives Warning and the contact Light. The pulses asked for while vibration was off are
  // dropped, not delivered late.
  EXPECT_EQ(Haptics::Recorded(), (std::vector<HapticPulse>{HapticPulse::Warning, HapticPulse::Light}));
}

TEST_F(SettingsUITest, StoredSettingsOffHoldFromInitialisationOn) {
  {
    // Stored before Build, so the first load already finds both settings off.
    SaveLoadData off;
    off.Settings.VibrationEnabled.value = false;
    off.Settings.SoundEnabled.value = false;
    store.SetText("Data", SaveText(off));
  }
  SettingsUI& settings = Build();
  Step();
  EXPECT_EQ(settings.vibration->sprite, "vibration off");
  EXPECT_EQ(settings.sound->sprite, "sound off");
  // No button has been pressed, so the silence comes from the loaded settings alone.
  Haptics::Heavy();
  Sound::Play(SoundEffect::Win);
  EXPECT_TRUE(Haptics::Recorded().empty());
  EXPECT_TRUE(Sound::Recorded().empty());
}

TEST_F(SettingsUITest, OpeningFadesInAndClosingEndsInactiveAndTransparent) {
  SettingsUI& settings = Build();
  Step();
  settings.OnClickOnSettings();
  EXPECT_TRUE(settings.settingsOpened);
  EXPECT_TRUE(settings.vibrationButton->object().activeSelf());
  ExpectAlphas(static_cast<float>(kFrame) / 0.2f, 1e-4f);  // already one frame step in
  // 0.25 s is 15 frames, past the 12 that the 0.2 s fade takes.
  StepSeconds(0.25);
  ExpectAlphas(1);

  settings.OnClickOnSettings();
  EXPECT_FALSE(settings.settingsOpened);
  StepSeconds(0.25);
  ExpectAlphas(0);
  // The object goes inactive at the end of the closing fade.
  EXPECT_FALSE(settings.vibrationButton->object().activeSelf());
}

TEST_F(SettingsUITest, SecondPressWithinTheFadeClosesFromNearOpaque) {
  SettingsUI& settings = Build();
  Step();
  settings.OnClickOnSettings();
  StepSeconds(0.1);  // halfway open
  settings.OnClickOnSettings();
  // Closing starts from 1, not from the half alpha reached: after one frame it is 1 - 0.0833,
  // about 0.917.
  ExpectAlphas(1 - static_cast<float>(kFrame) / 0.2f, 1e-4f);
  StepSeconds(0.25);
  // Also shows that the interrupted opening does not go on raising the alphas.
  ExpectAlphas(0);
  EXPECT_FALSE(settings.vibrationButton->object().activeSelf());
}

TEST_F(SettingsUITest, HidingTheButtonClosesThePanelButKeepsItMarkedOpen) {
  SettingsUI& settings = Build();
  Step();
  settings.OnClickOnSettings();
  StepSeconds(0.25);
  settings.HideSettingsButton();
  EXPECT_FALSE(settings.settings->object().activeSelf());
  StepSeconds(0.25);
  ExpectAlphas(0);
  // Hiding leaves the flag alone, so the flag and what is visible differ until the next press.
  EXPECT_TRUE(settings.settingsOpened);
  settings.ShowSettingsButton();
  EXPECT_TRUE(settings.settings->object().activeSelf());
  settings.OnClickOnSettings();  // the next press closes (already closed: stays transparent)
  EXPECT_FALSE(settings.settingsOpened);
}

}  // namespace
