// The runner's contacts: the dispatch by tag with its steps in order, the nearly-empty loss,
// the damage pause, the turns, the win and the loss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/level_controller.h"
#include "gameplay/animator_states.h"
#include "gameplay/camera_shake.h"
#include "gameplay/fx_controller.h"
#include "gameplay/interactible_objects_ballance.h"
#include "gameplay/knock_over.h"
#include "gameplay/player.h"
#include "gameplay/plus_money_text.h"
#include "gameplay/tags_manager.h"
#if CASHLANE_HAS_SOUND
#include "platform/audio/mixer_output.h"
#endif
#include "platform/audio/sound.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/journal.h"
#include "ui/canvas_group_ui.h"
#include "ui/menu_ui.h"

namespace {

// Drives a runner's contacts by calling OnTriggerContact directly, without moving bodies into each
// other, and checks what follows. Immediate effects are read from the Journal, where panels,
// effect templates and Recorder components write their lines in the order they happen; pulses and
// sounds have their own recorded lists. Later effects, such as the meter's tween, the damage pause
// and the turns, show only after stepping time. The fixture clears the journal once the scene is
// built and again whenever it makes a collider, so the lines seen belong to the contact under
// test.
class PanelProbe : public CanvasGroupUI {
 public:
  std::string name;
  void Show() override { Journal::Current().Add(name + " panel"); }
};

// The template has no content of its own; its callback writes the journal line when it is spawned.
// The callback keeps the bare pointer, so the name must outlive the template, as a string literal
// does.
SceneTemplate Logged(const char* name) {
  return SceneTemplate{name, {}, {}, [name](SceneObject&) { Journal::Current().Add(std::string("spawn ") + name); }};
}

class PlayerContactsTest : public EngineFixture {
 protected:
  // Objects are made in the order they are referred to: panels before the menu, the meter, labels
  // and texts before the runner, since the configuring callbacks read the fields already filled.
  PlayerContactsTest() {
    SceneObject& menu = Create("MenuUI");
    win = &Create("Win", true, &menu.transform()).AddComponentWith<PanelProbe>([](PanelProbe& p) { p.name = "win"; });
    lose = &Create("Lose", true, &menu.transform()).AddComponentWith<PanelProbe>([](PanelProbe& p) { p.name = "lose"; });
    menu.AddComponentWith<MenuUI>([this](MenuUI& m) {
      m.winUI = win;
      m.loseUI = lose;
    });
    SceneObject& level = Create("Level");
    controller = &level.AddComponentWith<LevelController>([](LevelController& l) { l.playing = true; });
    // The amounts are added to the meter, hence the negative ones. From 0.5 an obstacle leaves 0.5
    // - 0.15 = 0.35 and money leaves 0.55.
    level.AddComponentWith<InteractibleObjectsBallance>([](InteractibleObjectsBallance& b) {
      b.moneyAddVal = 0.05f;
      b.enemyMinusVal = -0.2f;
      b.obstacleMinusVal = -0.15f;
      b.gateMinusVal = -0.2f;
      b.gateAddVal = 0.2f;
    });
    level.AddComponentWith<FXController>([](FXController& fx) {
      fx.dollars = Logged("dollars");
      fx.badDollars = Logged("badDollars");
      fx.winCoins = Logged("winCoins");
    });

    // The meter's fill sits under this parent object, and hiding the meter means switching off the
    // parent, which is what the tests look at.
    widget = &Create("Meter");
    meter = &Create("Fill", true, &widget->transform()).AddComponentWith<Image>([](Image& i) { i.fillAmount = 0.5f; });
    label = &Create("Status").AddComponent<TextLabel>();
    // Created inactive, so its Recorder reports creation only when a gain first shows the text.
    // Later showings report just the enabling.
    SceneObject& floating = Create("PlusMoneyText", false);
    floating.AddComponentWith<Recorder>([](Recorder& r) {
      r.id = "text";
      r.recordSteps = false;
    });
    textLabel = &floating.AddComponent<TextLabel>();
    plus = &floating.AddComponentWith<PlusMoneyText>([this](PlusMoneyText& t) {
      t.text = textLabel;
      t.curve = Curve::Linear(0, 0, 1, 1);
    });
    // This text carries no Recorder, so showing a cost adds no line to the journal; tests check
    // its active flag and label instead.
    SceneObject& cost = Create("MinusMoneyText", false);
    costLabel = &cost.AddComponent<TextLabel>();
    minus = &cost.AddComponentWith<PlusMoneyText>([this](PlusMoneyText& t) {
      t.text = costLabel;
      t.curve = Curve::Linear(0, 0, 1, 1);
    });
    camera = &Create("Camera");
    shake = &camera->AddComponent<CameraShake>();

    SceneObject& runner = Create("Runner");
    runner.SetTag(TagsManager::Player);
    animator = &runner.AddComponent<Animator>();
    player = &runner.AddComponentWith<Player>([this](Player& p) {
      p.rotationSpeed = 5;
      p.moveSpeed = 5;
      p.rotationCurve = Curve::Linear(0, 0, 1, 1);
      p.slider = meter;
      p.statusText = label;
      p.animator = animator;
      p.plusMoneyText = plus;
      p.minusMoneyText = minus;
    });
    // One frame lets the components start up. The pulses and lines of that frame are then dropped
    // so that each test begins with empty records.
    Step();
    Haptics::ClearRecorded();
    Journal::Current().lines.clear();
  }

  // A collider tagged `tag`; with `inGate` it is the child of a gate object, as gates are built.
  Collider& Other(const std::string& tag, bool inGate = false) {
    // The parent gets a Recorder too, so the journal tells whether the gate or the touched
    // collider was switched off, and which came first.
    SceneObject* parent = inGate ? &Create("Gate") : nullptr;
    if (parent) parent->AddComponentWith<Recorder>([](Recorder& r) {
        r.id = "gate";
        r.recordSteps = false;
      });
    SceneObject& o = Create("Other", true, parent ? &parent->transform() : nullptr);
    o.SetTag(tag);
    o.AddComponentWith<Recorder>([](Recorder& r) {
      r.id = "other";
      r.recordSteps = false;
    });
    Collider& c = o.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    // The recorders have just logged their own creation. Because this runs while the argument of
    // OnTriggerContact is evaluated, the contact itself starts with an empty journal.
    Journal::Current().lines.clear();
    return c;
  }

  // The constructor's body fills these pointers after their null initialisers have run. The
  // fixture never deletes through them.
  PanelProbe* win = nullptr;
  PanelProbe* lose = nullptr;
  LevelController* controller = nullptr;
  SceneObject* widget = nullptr;
  Image* meter = nullptr;
  TextLabel* label = nullptr;
  TextLabel* textLabel = nullptr;
  PlusMoneyText* plus = nullptr;
  TextLabel* costLabel = nullptr;
  PlusMoneyText* minus = nullptr;
  SceneObject* camera = nullptr;
  CameraShake* shake = nullptr;
  Animator* animator = nullptr;
  Player* player = nullptr;
};

using Lines = std::vector<std::string>;

// All cases share one runner and one scene, so their order matters: the green gate comes first
// because it wakes the floating text, and the finish comes last because the win leaves the runner
// stopped.
TEST_F(PlayerContactsTest, EachTagRunsItsStepsInOrder) {
  struct Case {
    std::string tag;
    bool inGate;
    Lines steps;
    float meterAfter;
    bool damage;
  };
  const Case cases[] = {
      // The floating text wakes for the first time here.
      {TagsManager::GreenGate, true, {"gate.disabled", "other.disabled", "text.created", "text.enabled", "spawn dollars"},
       0.7f, false},
      {TagsManager::RedGate, true, {"gate.disabled", "other.disabled", "spawn badDollars"}, 0.3f, false},
      {TagsManager::Money, false, {"other.disabled", "text.enabled", "spawn dollars"}, 0.55f, false},
      // Enemies and casinos spawn twice and start two tweens to the same end: one drop.
      {TagsManager::Enemy, false, {"spawn badDollars", "spawn badDollars"}, 0.3f, true},
      {TagsManager::Obstacle, false, {"other.disabled", "spawn badDollars"}, 0.35f, false},
      {TagsManager::Casino, false, {"spawn badDollars", "spawn badDollars"}, 0.3f, true},
      {TagsManager::CameraRight, false, {"other.disabled"}, 0.5f, false},
      {TagsManager::CameraLeft, false, {"other.disabled"}, 0.5f, false},
      // Only the pulse: untagged, the road, another runner, and the field name of a marker.
      {"Untagged", false, {}, 0.5f, false},
      {TagsManager::Road, false, {}, 0.5f, false},
      {TagsManager::Player, false, {}, 0.5f, false},
      {"CameraLeft", false, {}, 0.5f, false},
      // The level controller shows the win panel, and the runner once more; then the coins.
      {TagsManager::Finish, false, {"win panel", "win panel", "spawn winCoins"}, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Every case starts from half full, so the expected value is 0.5 plus the amount for its tag,
    // whatever the case before it did.
    meter->fillAmount = 0.5f;
    Collider& other = Other(c.tag, c.inGate);
    player->OnTriggerContact(other);
    // Compared before any stepping: these steps all happen inside the contact call, while the
    // meter is still to move.
    EXPECT_EQ(Journal::Current().lines, c.steps);
    ASSERT_FALSE(Haptics::Recorded().empty());
    EXPECT_EQ(Haptics::Recorded().front(), HapticPulse::Light) << "the pulse comes first";
    // Long enough for the meter's tween to finish, yet well inside the damage pause, so the damage
    // flag and the zero speed can still be seen.
    StepSeconds(0.3);
    EXPECT_NEAR(meter->fillAmount, c.meterAfter, 1e-5f);
    EXPECT_EQ(animator->GetBool(AnimatorStates::damage), c.damage);
    EXPECT_FLOAT_EQ(player->moveSpeed, c.damage || controller->win ? 0.0f : 5.0f);
    // Together with the 0.3 s above this passes the two-second pause, so the next case finds the
    // runner moving again.
    StepSeconds(2);
    Haptics::ClearRecorded();
  }
  EXPECT_TRUE(controller->win);
}

// The cost text is the lost part of the meter in hundredths: 0.2 reads as 20. It is limited by
// what is left, so a loss of 0.2 at 0.12 shows 12, and an empty meter shows no text.
TEST_F(PlayerContactsTest, AHazardHitShowsWhatItCostJoltsTheCameraAndPulses) {
  struct Case {
    std::string tag;
    bool inGate;
    float fill;
    const char* cost;  // the red text; null: none shows
    bool hazard;
  };
  const Case cases[] = {
      {TagsManager::RedGate, true, 0.5f, "-20 $", true},
      {TagsManager::Obstacle, false, 0.5f, "-15 $", true},
      {TagsManager::Enemy, false, 0.5f, "-20 $", true},
      {TagsManager::Casino, false, 0.5f, "-20 $", true},
      // Only what is left can be lost; with nothing left the jolt and the pulse still come.
      {TagsManager::RedGate, true, 0.12f, "-12 $", true},
      {TagsManager::Casino, false, 0.0f, nullptr, true},
      {TagsManager::Money, false, 0.5f, nullptr, false},
      {TagsManager::GreenGate, true, 0.5f, nullptr, false},
  };
  const Vec3 rest = camera->transform().localPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + " at " + std::to_string(c.fill));
    meter->fillAmount = c.fill;
    // Hidden by hand, because a text left from the case before would pass for one shown by this
    // contact.
    minus->object().SetActive(false);
    Haptics::ClearRecorded();
    player->OnTriggerContact(Other(c.tag, c.inGate));
    EXPECT_EQ(minus->object().activeSelf(), c.cost != nullptr);
    if (c.cost) {
      EXPECT_EQ(costLabel->text, c.cost);
    }
    // The whole list is compared, so an extra or missing pulse fails as well: the light one for
    // the contact, then the heavy one for hazards alone.
    std::vector<HapticPulse> pulses{HapticPulse::Light};
    if (c.hazard) pulses.push_back(HapticPulse::Heavy);
    EXPECT_EQ(Haptics::Recorded(), pulses);
    // A few frames in, the jolt is under way; the position is compared with the resting place
    // taken before the loop.
    Step(3);
    EXPECT_EQ(camera->transform().localPosition() != rest, c.hazard) << "the camera jolts for hazards only";
    StepSeconds(2.1);  // past any damage pause and jolt
    EXPECT_EQ(camera->transform().localPosition(), rest);
  }
  // Neither the red gate at 0.12 nor the casino at an empty meter ends the level.
  EXPECT_FALSE(controller->lose);
}

// The knock-over component sits on the trigger's parent, so the runner has to find it starting
// from the collider it was given. A gate's parent is switched off on contact; this one must stay
// active, or the fall could not be seen.
TEST_F(PlayerContactsTest, ABarrierThatIsHitFallsOverAndOnlyItsTriggerGoes) {
  Collider& trigger = Other(TagsManager::Obstacle, true);
  SceneObject& barrier = trigger.transform().parent()->object();
  KnockOver& knock = barrier.AddComponent<KnockOver>();
  player->OnTriggerContact(trigger);
  EXPECT_TRUE(knock.fallen());
  EXPECT_TRUE(barrier.activeSelf()) << "the barrier stays to be seen falling";
  EXPECT_FALSE(trigger.object().activeSelf()) << "its contact is gone";
}

TEST_F(PlayerContactsTest, TheRestAfterTheFinishGivesOnlyThePulse) {
  player->OnTriggerContact(Other(TagsManager::Finish));
  StepSeconds(0.1);
  // The c_str() calls give the list a single element type, const char*, alongside the plain
  // literals; the loop variable then makes a string of each.
  for (const std::string tag : {"Untagged", TagsManager::Road.c_str(), TagsManager::Player.c_str(), "CameraLeft"}) {
    Haptics::ClearRecorded();
    player->OnTriggerContact(Other(tag));
    EXPECT_TRUE(Journal::Current().lines.empty()) << tag;
    EXPECT_EQ(Haptics::Recorded(), std::vector<HapticPulse>{HapticPulse::Light}) << tag;
    EXPECT_FLOAT_EQ(meter->fillAmount, 0.5f);
  }
}

TEST_F(PlayerContactsTest, TheWinStopsTheRunnerHidesTheMeterAndDances) {
  // Given some text first, so that the empty label below is a change made by the win.
  label->text = "Decent";
  player->OnTriggerContact(Other(TagsManager::Finish));
  EXPECT_TRUE(controller->win);
  EXPECT_FLOAT_EQ(player->moveSpeed, 0);
  EXPECT_FLOAT_EQ(player->rotationSpeed, 5) << "steering is left alone";
  EXPECT_FALSE(widget->activeSelf());
  EXPECT_TRUE(animator->GetBool(AnimatorStates::dance));
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(Haptics::Recorded(), (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Warning}));
}

// The limit is strict: 0.04 loses and 0.05 does not, although taking 0.2 from either empties the
// meter. The loss is thus decided from the fill before the drop, not from the result.
TEST_F(PlayerContactsTest, ARedGateLosesOnlyBelowTheWidenedThreshold) {
  struct Case {
    float fill;
    bool loses;
  };
  for (const Case c : {Case{0.04f, true}, Case{0.05f, false}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.fill);
    // The cases share one level, so what a loss changes is put back first. An outcome counts only
    // while playing, so without that flag the third case could not lose.
    controller->playing = true;
    controller->lose = false;
    widget->SetActive(true);
    meter->fillAmount = c.fill;
    player->moveSpeed = 5;
    player->OnTriggerContact(Other(TagsManager::RedGate, true));
    EXPECT_EQ(controller->lose, c.loses);
    EXPECT_EQ(animator->GetBool(AnimatorStates::lose), c.loses);
    EXPECT_FLOAT_EQ(player->moveSpeed, c.loses ? 0.0f : 5.0f);
    EXPECT_EQ(widget->activeSelf(), !c.loses);
    if (c.loses) {
      // The loss is handled before the gate: both panel lines come ahead of the switching off and
      // the spawn, and the gate's usual steps still follow.
      EXPECT_EQ(Journal::Current().lines, (Lines{"lose panel", "lose panel", "gate.disabled", "other.disabled",
                                                 "spawn badDollars"}));
    }
    Step();
    const float start = meter->fillAmount;
    StepSeconds(0.1);
    // Not strictly less, because the case that starts at 0 has nowhere to go.
    EXPECT_LE(meter->fillAmount, start) << "the meter still tweens down";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(meter->fillAmount, 0) << "clamped at empty";
    animator->SetBool(AnimatorStates::lose, false);
  }
}

// A red gate at the same empty meter loses; a casino only pauses the runner. The checks at 1.9 s
// and 2.1 s enclose the two-second pause, after which both speeds return to 5.
TEST_F(PlayerContactsTest, ACasinoAtAnEmptyMeterPausesButNeverLoses) {
  meter->fillAmount = 0;
  player->OnTriggerContact(Other(TagsManager::Casino));
  EXPECT_FALSE(controller->lose);
  EXPECT_FLOAT_EQ(player->moveSpeed, 0);
  EXPECT_FLOAT_EQ(player->rotationSpeed, 0);
  StepSeconds(1.9);
  EXPECT_TRUE(animator->GetBool(AnimatorStates::damage));
  StepSeconds(0.2);
  EXPECT_FALSE(animator->GetBool(AnimatorStates::damage));
  EXPECT_FLOAT_EQ(player->moveSpeed, 5);
  EXPECT_FLOAT_EQ(player->rotationSpeed, 5);
  EXPECT_FLOAT_EQ(meter->fillAmount, 0);
}

// The end of the pause normally restores both speeds. After a loss it must clear the damage flag
// but leave the speeds at zero, or the beaten runner would set off again.
TEST_F(PlayerContactsTest, AnEnemyThatLosesLeavesTheRunnerStoppedAfterThePause) {
  meter->fillAmount = 0.02f;
  player->OnTriggerContact(Other(TagsManager::Enemy));
  EXPECT_TRUE(controller->lose);
  StepSeconds(2.1);
  EXPECT_FALSE(animator->GetBool(AnimatorStates::damage));
  EXPECT_FLOAT_EQ(player->moveSpeed, 0);
  EXPECT_FLOAT_EQ(player->rotationSpeed, 0);
}

// A pause that ends before the run has started gives back steering but not movement.
TEST_F(PlayerContactsTest, AWaitingRunnerHitByAnEnemyGoesBackToWaiting) {
  controller->playing = false;
  player->moveSpeed = 0;
  player->OnTriggerContact(Other(TagsManager::Enemy));
  StepSeconds(2.1);
  EXPECT_FALSE(animator->GetBool(AnimatorStates::damage));
  EXPECT_FLOAT_EQ(player->moveSpeed, 0) << "it does not run off before the first drag";
  EXPECT_FLOAT_EQ(player->rotationSpeed, 5);
  // Hit again while waiting, and the run starts during the pause: it runs on afterwards.
  player->OnTriggerContact(Other(TagsManager::Enemy));
  StepSeconds(1);
  // The run starts one second into the pause, when the speed is still zero. Reaching 5 afterwards
  // shows that the choice to move is made when the pause ends, not from the state at the hit.
  controller->playing = true;
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(player->moveSpeed, 5);
}

TEST_F(PlayerContactsTest, AnOutcomeCountsOnlyWhileTheLevelIsPlayed) {
  // Won, then an enemy walks into the runner at an empty meter: the win stays.
  player->OnTriggerContact(Other(TagsManager::Finish));
  meter->fillAmount = 0;
  Journal::Current().lines.clear();
  // At an empty meter this hit would lose a running level. Here only the two spawns remain, with
  // no panel and no lose animation.
  player->OnTriggerContact(Other(TagsManager::Enemy));
  EXPECT_TRUE(controller->win);
  EXPECT_FALSE(controller->lose);
  EXPECT_FALSE(animator->GetBool(AnimatorStates::lose));
  EXPECT_EQ(Journal::Current().lines, (Lines{"spawn badDollars", "spawn badDollars"})) << "no lose panel";
  // Before the run has started the finish wins nothing either.
  controller->win = false;
  controller->playing = false;
  animator->SetBool(AnimatorStates::dance, false);
  player->OnTriggerContact(Other(TagsManager::Finish));
  EXPECT_FALSE(controller->win);
  EXPECT_FALSE(animator->GetBool(AnimatorStates::dance));
}

// A turn is 90 degrees in one second along a linear curve, so half a second gives 45. The
// tolerance of 1.5 degrees is one frame's worth at 60 frames a second.
TEST_F(PlayerContactsTest, TurnMarkersTurnTheRunnerAlongItsCurve) {
  player->OnTriggerContact(Other(TagsManager::CameraRight));
  StepSeconds(0.5);
  EXPECT_NEAR(player->transform().localEulerAngles().y, 45, 1.5f);
  StepSeconds(0.6);
  EXPECT_NEAR(player->transform().localEulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(Vec3::Dot(player->transform().forward(), Vec3::Right()), 1, 1e-5f) << "the run follows";
  // The left marker turns back from the heading reached, 90 - 90 = 0, rather than to a fixed
  // direction.
  player->OnTriggerContact(Other(TagsManager::CameraLeft));
  StepSeconds(1.1);
  EXPECT_NEAR(player->transform().localEulerAngles().y, 0, 1e-3f);
}

// The second turn starts at about 45 and aims at about 135, since its end is taken from the
// heading at that moment. At 1.1 s the first is over and the second has run 0.6 s, giving about 45
// + 54 = 99, which is past the first turn's end.
TEST_F(PlayerContactsTest, TwoTurnMarkersWithinOneSecondStartTwoTurns) {
  player->OnTriggerContact(Other(TagsManager::CameraRight));
  StepSeconds(0.5);
  const float mid = player->transform().localEulerAngles().y;
  player->OnTriggerContact(Other(TagsManager::CameraRight));  // towards mid + 90
  StepSeconds(0.6);
  // The first turn has ended at 90; the second, stepped after it, keeps writing towards its own end.
  const float between = player->transform().localEulerAngles().y;
  EXPECT_GT(between, 90);
  StepSeconds(0.5);
  EXPECT_NEAR(player->transform().localEulerAngles().y, mid + 90, 1e-2f);
}

// The status is sampled in steps, so a slow tween is seen passing through poor and a very short
// one is not. Only rises to the next status make the runner roll, which is why the jump counts
// none.
TEST_F(PlayerContactsTest, AMeterTweenSampledByThePhysicsStepsRollsOncePerRise) {
  // Each roll keeps a half-second wait running on the runner: count them.
  auto rollsDuring = [&](float from, float to, float seconds) {
    meter->fillAmount = from;
    // A step at the low fill brings the status back to hobo before it is read as the starting
    // point.
    Step();
    StepSeconds(0.6);  // earlier rolls have ended
    const size_t before = engine->routines().runningCount();
    const StatusPlayer start = player->statusPlayer;
    Tween::FillAmount(*meter, to, seconds);
    // The count is taken 0.25 s after the slow tween begins, while the half-second waits of both
    // rolls are still running; a longer wait here would miss the first.
    StepSeconds(seconds + 0.05);
    EXPECT_EQ(start, StatusPlayer::hobo);
    EXPECT_EQ(player->statusPlayer, StatusPlayer::decent);
    return engine->routines().runningCount() - before;
  };
  EXPECT_EQ(rollsDuring(0.2f, 0.6f, 0.2f), 2u) << "hobo to poor, poor to decent";
  EXPECT_EQ(rollsDuring(0.2f, 0.6f, 0.0001f), 0u) << "a jump from hobo to decent";
}

#if CASHLANE_HAS_SOUND
// The sound reaches the audio device (SDL's dummy driver) for a pickup while sound is on, and
// nothing reaches it while sound is off.
TEST_F(PlayerContactsTest, APickupSoundsOnTheDeviceOnlyWhileSoundIsOn) {
  // Set before the device is opened, since SDL chooses its driver then. No real audio hardware is
  // needed.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio::MixerOutput device;
  std::string error;
  ASSERT_TRUE(device.Open(error)) << error;
  struct Case {
    bool soundOn;
    int sounding;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.soundOn);
    // The setting and the recorded list are static, so each case sets or clears them for itself,
    // and sound is switched on again after the loop for later tests.
    Sound::SetEnabled(c.soundOn);
    Sound::ClearRecorded();
    player->OnTriggerContact(Other(TagsManager::Money));
    EXPECT_EQ(device.Playing(), c.sounding);
    EXPECT_EQ(Sound::Recorded(), c.soundOn ? std::vector<SoundEffect>{SoundEffect::Pickup} : std::vector<SoundEffect>{});
    // Silences the pickup of the first case; otherwise it could still be playing and be counted
    // when sound is off.
    device.StopAll();
  }
  Sound::SetEnabled(true);
  device.Close();
  unsetenv("SDL_AUDIODRIVER");
}
#endif

}  // namespace
