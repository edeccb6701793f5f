// The runner: start-up, the start of the run, and the movement of each physics step, driven
// through the pointer as a player's finger would.
#include "gameplay/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game/level_controller.h"
#include "gameplay/animator_states.h"
#include "gameplay/input_system.h"
#include "platform/camera/camera.h"
#include "platform/input/pointer.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/canvas_group_ui.h"
#include "ui/menu_ui.h"

namespace {

// Replaces Hide with a counter, which lets a test tell a tutorial hidden once from one hidden
// again by a repeated start.
class TutorialProbe : public CanvasGroupUI {
 public:
  int hides = 0;
  void Hide() override { ++hides; }
};

// Sits on the runner and counts physics steps. Frames and physics steps don't match one to one, so
// tests multiply a distance per step by this count, or step frames until it changes.
class StepCounter : public Component {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

// The model's yaw in degrees, -180..180.
float Yaw(const SceneObject& model) {
  // Angles above 180 are turns to the left: 340 becomes -20, which lets tests compare leans by
  // sign and size.
  const float y = model.transform().localEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

// The fixture sets up an input pad, a menu with its shop button, a level with tutorial and two
// walls, and a runner with a separate model, then runs one frame. Tests steer through Pointer, so
// a drag passes through the input system before the Player sees it, and the result is read from
// the runner's position, the model's yaw and the level's flags.
class PlayerTest : public EngineFixture {
 protected:
  static constexpr float kWallFace = 3.0f;  // walls' inner faces at x = -3 and x = 3

  PlayerTest() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    SceneObject& camera = Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& pad = Create("InputSystem", true, &canvas.transform());
    // The pad fills the canvas, so the finger lands on it wherever a test puts it.
    pad.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    pad.AddComponentWith<Image>([](Image& i) { i.color = Color::Clear(); });
    pad.AddComponent<InputSystem>();

    // Created hidden, so finding it active after the first frame means that start-up showed it.
    shop = &Create("Shop", false);
    Create("MenuUI").AddComponentWith<MenuUI>([this](MenuUI& m) { m.shopButton = shop; });

    SceneObject& level = Create("Level");
    tutorial = &Create("Tutorial", true, &level.transform()).AddComponent<TutorialProbe>();
    controller = &level.AddComponentWith<LevelController>([this](LevelController& l) { l.tutorial = tutorial; });
    // The position is the wall's centre, half its 0.5 thickness beyond the face: -3.25 spans -3.5
    // to -3.
    leftWall = &Wall("Wall Left", -kWallFace - 0.25f);
    rightWall = &Wall("Wall Right", kWallFace + 0.25f);

    SceneObject& runner = Create("Runner");
    runner.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.isTrigger = true; });
    runner.AddComponent<MovingBody>();
    counter = &runner.AddComponent<StepCounter>();
    model = &Create("Model", true, &runner.transform());
    meter = &Create("Meter").AddComponentWith<Image>([](Image& i) { i.fillAmount = 0; });
    label = &Create("Status").AddComponent<TextLabel>();
    animator = &model->AddComponent<Animator>();
    player = &runner.AddComponentWith<Player>([this](Player& p) {
      // With a physics step of 0.02 s this gain gives the factor 0.1 that the movement tests
      // reckon with.
      p.rotationSpeed = 5;
      // Has to match the layer set in Wall(); a wall that the runner doesn't find gives it no
      // sideways movement.
      p.wallLayerMask = Layers::MaskOf({"Wall"});
      p.playerTransform = model;
      p.slider = meter;
      p.statusText = label;
      p.animator = animator;
      p.badColor = Color{1, 0, 0, 1};
      p.avarageCol = Color{1, 1, 0, 1};
      p.goodColor = Color{0, 1, 0, 1};
    });
    Step();  // first frame: the runner subscribes
  }

  // Takes the x of the centre, not of the face. The box is 1000 long around z = 500, so it reaches
  // from 0 to 1000 and stays beside the runner as it moves forward.
  SceneObject& Wall(const char* name, float x) {
    SceneObject& wall = Create(name);
    wall.SetLayer(Layers::kWall);
    wall.transform().SetPosition({x, 0.5f, 500});
    wall.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {0.5f, 1, 1000}; });
    return wall;
  }

  // A finger on the screen, then `pixels` of movement to the right in each of `frames` frames.
  void Drag(float pixels, int frames) {
    // The finger's position carries over between calls, so a second Drag goes on from where the
    // first stopped. One Step for each move makes `pixels` the delta of that frame.
    for (int i = 0; i < frames; ++i) {
      finger.x += pixels;
      Pointer::MoveTo(finger);
      Step();
    }
  }
  // The finger is placed before the press, and a frame passes before any drag, so the touch itself
  // brings no movement.
  void Touch() {
    finger = {360, 640};
    Pointer::Press(finger);
    Step();
  }
  float X() const { return player->transform().position().x; }

  Vec2 finger{360, 640};
  SceneObject* shop = nullptr;
  TutorialProbe* tutorial = nullptr;
  LevelController* controller = nullptr;
  SceneObject* leftWall = nullptr;
  SceneObject* rightWall = nullptr;
  StepCounter* counter = nullptr;
  SceneObject* model = nullptr;
  Image* meter = nullptr;
  TextLabel* label = nullptr;
  Animator* animator = nullptr;
  Player* player = nullptr;
};

TEST_F(PlayerTest, BeforeItsFirstFrameItTakesTheCameraAndShowsTheShop) {
  EXPECT_EQ(InputSystem::Instance->_mainCamera.Get(), Camera::Main());
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_FALSE(controller->playing);
}

TEST_F(PlayerTest, TheFirstDragStartsTheRun) {
  animator->SetBool(AnimatorStates::idle, true);
  Touch();
  Step(5);
  EXPECT_FALSE(controller->playing) << "a touch without movement starts nothing";
  Drag(8, 1);
  EXPECT_TRUE(controller->playing);
  EXPECT_FLOAT_EQ(player->moveSpeed, 5);
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_FALSE(animator->GetBool(AnimatorStates::idle));
  EXPECT_EQ(tutorial->hides, 1);
  const float z = player->transform().position().z;
  // Distance is measured in physics steps, not in the 30 frames: speed 5 over 0.02 s is 0.1 units
  // a step.
  const int steps = counter->steps;
  Step(30);
  EXPECT_NEAR(player->transform().position().z - z, 5 * 0.02f * static_cast<float>(counter->steps - steps), 1e-3f);
}

TEST_F(PlayerTest, StartPlayRunsOnlyOnce) {
  Touch();
  Drag(8, 1);
  // Starting the run sets the speed to 5 and hides the tutorial, so a second start would show in
  // both checks below.
  player->moveSpeed = 0;  // as in a damage pause
  Drag(8, 3);
  EXPECT_FLOAT_EQ(player->moveSpeed, 0) << "a second drag only steers";
  EXPECT_EQ(tutorial->hides, 1);
}

TEST_F(PlayerTest, AWonOrLostLevelNeverStartsAgain) {
  for (const bool won : {true, false}) {
    // Both passes share one fixture, so the flags, the speed and the shop are put back by hand.
    controller->playing = false;
    controller->win = won;
    controller->lose = !won;
    player->moveSpeed = 0;
    shop->SetActive(true);
    Touch();
    Drag(10, 3);
    // Lifts the finger so that the next pass begins with a fresh press.
    Pointer::Release();
    Step();
    EXPECT_FALSE(controller->playing);
    EXPECT_FLOAT_EQ(player->moveSpeed, 0);
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(tutorial->hides, 0);
  }
}

TEST_F(PlayerTest, AFourPixelDragMovesNothingAndStraightensTheModel) {
  Touch();
  Drag(30, 4);  // lean first
  const float leaned = Yaw(*model);
  EXPECT_GT(leaned, 10);
  const float x = X();
  float previous = leaned;
  // Four pixels are too few to move the runner, and the model turns back as though nothing steered
  // it.
  for (int i = 0; i < 60; ++i) {
    Drag(4, 1);
    EXPECT_FLOAT_EQ(X(), x) << "frame " << i;
    // Not strictly less, because a frame without a physics step leaves the yaw as it was.
    EXPECT_LE(Yaw(*model), previous);
    previous = Yaw(*model);
  }
  EXPECT_LT(std::fabs(Yaw(*model)), 0.5f);
  // The small delta is still stored; it is ignored where the movement is worked out, not where the
  // input arrives.
  EXPECT_FLOAT_EQ(player->deltaMove.x, 4);
}

TEST_F(PlayerTest, OneStepMovesTheDragScaledTwiceByGainAndStep) {
  Touch();
  Drag(10, 1);
  // Read after the drag, whose own frame may already have moved the runner. The four frames that
  // follow have no new pointer movement and reuse the 10 px.
  const int steps = counter->steps;
  const float x = X();
  Step(4);
  // Each step: 10 px * (0.02 s * 5)^2 = 0.1 units, while the wall is farther than that.
  EXPECT_NEAR(X() - x, 0.1f * static_cast<float>(counter->steps - steps), 1e-4f);
}

TEST_F(PlayerTest, AHeldRestingFingerKeepsTheRunnerMoving) {
  Touch();
  Drag(20, 1);
  float x = X();
  for (int i = 0; i < 5; ++i) {
    // Several frames a round, so that a physics step falls within each; a round without one would
    // leave X unchanged and fail the strict comparison.
    Step(3);
    EXPECT_GT(X(), x) << "the last delta keeps steering";
    x = X();
  }
  EXPECT_FLOAT_EQ(player->deltaMove.x, 20);
}

TEST_F(PlayerTest, ReleaseZeroesTheDeltaAtTheNextStep) {
  Touch();
  Drag(-20, 2);
  const float leaned = Yaw(*model);
  EXPECT_LT(leaned, 0);
  Pointer::Release();
  // The release takes effect in a physics step, and a frame may pass without one, so the loop runs
  // frames until the count changes.
  const int steps = counter->steps;
  while (counter->steps == steps) Step();
  EXPECT_EQ(player->deltaMove, (Vec2{0, 0}));
  const float x = X();
  Step(10);
  EXPECT_FLOAT_EQ(X(), x);
  // The lean is to the left and negative, so a greater yaw is nearer to upright.
  EXPECT_GT(Yaw(*model), leaned) << "straightening";
}

TEST_F(PlayerTest, TheRunnerApproachesAWallWithoutReachingIt) {
  Touch();
  float remaining = kWallFace - X();
  for (int i = 0; i < 600; ++i) {
    // Unlimited, 300 px would give 300 * 0.1 * 0.1 = 3 units a step, the whole way from the middle
    // to the wall.
    Drag(300, 1);
    const float now = kWallFace - X();
    ASSERT_GT(now, 0) << "frame " << i;
    // A step covers at most dt * gain = 0.1 of the remaining way (two steps in some frames).
    EXPECT_GE(now, remaining * 0.9f * 0.9f - 1e-5f) << "frame " << i;
    remaining = now;
  }
  // At a full tenth of the remaining way each step, 3 units shrink below 0.01 after 55 steps.
  EXPECT_LT(remaining, 0.01f);
}

TEST_F(PlayerTest, NoWallOnASideMeansNoSidewaysMovementThatWay) {
  // Sideways movement is limited by the distance to the wall on that side, and with no wall found
  // it is zero. The lean comes from the drag alone, so it still shows.
  rightWall->SetActive(false);
  Touch();
  Drag(40, 10);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_GT(Yaw(*model), 20) << "the model still leans";
  Drag(-40, 3);
  EXPECT_LT(X(), 0) << "the left wall is there";
}

TEST_F(PlayerTest, TheModelsYawStaysWithinThirtyDegrees) {
  // The fixed seed repeats the same drags on each run.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> pixels(-60, 60), hold(0, 3);
  Touch();
  float most = 0;
  for (int i = 0; i < 400; ++i) {
    // True for one value in four, so about a quarter of the frames begin with a lift and a new
    // touch, mixing interrupted drags with long ones.
    if (hold(rng) == 0) {
      Pointer::Release();
      Step();
      Touch();
    }
    Drag(static_cast<float>(pixels(rng)), 1);
    const float yaw = Yaw(*model);
    ASSERT_LE(std::fabs(yaw), 30.0f + 1e-3f) << "frame " << i;
    most = std::max(most, std::fabs(yaw));
  }
  Drag(50, 20);
  EXPECT_NEAR(Yaw(*model), 30, 1e-3f) << "sustained steering leans to the limit";
  // Shows that the random drags came near the limit, without which the bound checked in the loop
  // would prove little.
  EXPECT_GT(most, 25);
}

TEST_F(PlayerTest, ADisabledRunnerNoLongerListens) {
  // The fixture's first frame has already subscribed the runner, so this covers dropping a live
  // subscription.
  player->SetEnabled(false);
  Touch();
  Drag(20, 3);
  EXPECT_FALSE(controller->playing);
  EXPECT_EQ(player->deltaMove, (Vec2{0, 0}));
}

TEST_F(PlayerTest, StatusFollowsTheMeterWithItsPrecisionRules) {
  struct Case {
    float fill;
    StatusPlayer before, after;
    const char* label;
    bool rolls;
  };
  using S = StatusPlayer;
  // A roll needs a rise of exactly one status: hobo to poor rolls, hobo to decent skips one and
  // doesn't, and falls don't either. An empty label marks the cases where the status stays.
  const Case cases[] = {
      {0.2f, S::rich, S::hobo, "Hobo", false},
      {0.3f, S::hobo, S::poor, "Poor", true},  // the float nearest 0.3 lies above it
      {0.5f, S::poor, S::poor, "", false},     // exactly half: nothing changes
      {0.5f, S::rich, S::rich, "", false},
      {0.6f, S::poor, S::decent, "Decent", true},
      {0.6f, S::hobo, S::decent, "Decent", false},  // a jump: no roll
      {0.8f, S::decent, S::rich, "Rich", true},     // the float nearest 0.8 lies above it
      {0.99f, S::rich, S::milionere, "millionaire", true},
      {0.7f, S::milionere, S::decent, "Decent", false},  // falls are silent
  };
  for (const Case& c : cases) {
    // Set directly, since the outcome depends on the status held before as well as on the meter.
    player->statusPlayer = c.before;
    // Cleared so that text found afterwards was written by this call. The rolling flag is cleared
    // for the same reason, as no time passes between cases.
    label->text = "";
    animator->SetBool(AnimatorStates::rolling, false);
    meter->fillAmount = c.fill;
    player->CheckStatus();
    EXPECT_EQ(player->statusPlayer, c.after) << c.fill;
    EXPECT_EQ(label->text, c.label) << c.fill;
    EXPECT_EQ(animator->GetBool(AnimatorStates::rolling), c.rolls) << c.fill;
  }
  StepSeconds(0.55);
  EXPECT_FALSE(animator->GetBool(AnimatorStates::rolling)) << "a roll lasts half a second";
}

TEST_F(PlayerTest, OneStepSetsTheStatusBeforeTheOutfit) {
  for (int i = 0; i < 5; ++i) {
    player->skins.emplace_back(&Create("skin" + std::to_string(i)));
    player->hair.emplace_back(&Create("hair" + std::to_string(i)));
  }
  // Puts on the outfit for the empty meter first, so the change to entry 2 can be seen.
  Step(2);
  ASSERT_TRUE(player->skins[0]->activeSelf());
  meter->fillAmount = 0.6f;
  const int before = counter->steps;
  while (counter->steps == before) Step();
  // Exactly one step has to have run; after two, an outfit lagging one step behind the status
  // would pass as well.
  ASSERT_EQ(counter->steps, before + 1);
  EXPECT_TRUE(player->skins[2]->activeSelf()) << "the outfit of the status found in the same step";
  EXPECT_TRUE(player->hair[2]->activeSelf());
  EXPECT_FALSE(player->skins[0]->activeSelf());
}

TEST_F(PlayerTest, TheYawClampKeepsTheModelsTilt) {
  // The yaw of 50 lies well outside the limit: a tenth of straightening would leave about 45, so
  // only the clamp can bring it to 30 within the step. The pitch of 10 is there to be kept.
  model->transform().SetLocalRotation(Quat::Euler(10, 50, 0));
  const int before = counter->steps;
  while (counter->steps == before) Step();
  const Vec3 euler = model->transform().localEulerAngles();
  EXPECT_LE(std::fabs(Yaw(*model)), 30.0f + 1e-3f);
  EXPECT_GT(euler.x, 8.0f) << "the pitch survives the clamp (a step of straightening takes 10% at most)";
  EXPECT_LT(euler.x, 10.5f);
}

TEST_F(PlayerTest, OutfitAndColoursFollowEveryStep) {
  for (int i = 0; i < 5; ++i) {
    player->skins.emplace_back(&Create("skin" + std::to_string(i)));
    player->hair.emplace_back(&Create("hair" + std::to_string(i)));
  }
  meter->fillAmount = 0.6f;
  Step(2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(player->skins[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    EXPECT_EQ(player->hair[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
  }
  // At 0.25 the colour is halfway from bad to average, which gives green 0.5. From half the meter
  // on it heads from average to good, and a full meter gets halfway, so red is 0.5 there, not 0.
  const struct {
    float fill;
    Color expected;
  } colours[] = {
      {0, {1, 0, 0, 1}},
      {0.25f, {1, 0.5f, 0, 1}},
      {0.5f, {0.75f, 1, 0, 1}},  // a quarter of the way from average to good
      {1, {0.5f, 1, 0, 1}},      // halfway
  };
  for (const auto& c : colours) {
    meter->fillAmount = c.fill;
    Step(2);
    EXPECT_NEAR(meter->color.r, c.expected.r, 1e-5f) << c.fill;
    EXPECT_NEAR(meter->color.g, c.expected.g, 1e-5f) << c.fill;
    EXPECT_EQ(label->color, meter->color);
  }
}

}  // namespace
