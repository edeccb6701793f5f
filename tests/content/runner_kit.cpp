// The runner kit: a level's runner that picks up money pops its floating text and a burst of
// notes that cleans itself up, a hit pops the cost in red, the win throws up a shower of coins,
// and the runner shows the figure of the stored skin.
#include "content/runner_kit.h"

#include <gtest/gtest.h>

#include "content/course_objects.h"
#include "content/main_scene.h"
#include "game/level_controller.h"
#include "gameplay/player.h"
#include "gameplay/player_skins.h"
#include "gameplay/plus_money_text.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "save/save_load_system.h"
#include "save/sls.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs a small level made of the runner kit and one piece of money on the fixture's scene. The
// constructor puts the save system, input and camera in place first; each test then calls Level()
// itself, so that it can set up stored state before the runner exists.
class RunnerKitTest : public EngineFixture {
 protected:
  RunnerKitTest() {
    Create("Save").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &store; });
    AddInputAndCamera(scene());
  }
  SceneObject& Level() {
    return scene().Instantiate(SceneTemplate{"Level", {}, Quat::Identity(), [](SceneObject& root) {
                                               AddRunnerKit(root, RunnerKitParams{});
                                               root.scene().Instantiate(MoneyTemplate({.position = {0, 0, 2.5f}}),
                                                                        &root.transform());
                                             }});
  }
};

TEST_F(RunnerKitTest, MoneyPopsTheTextAndABurstThatRemovesItself) {
  Level();
  Step();
  Player* player = engine->FindComponent<Player>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->plusMoneyText.Get(), nullptr);
  LevelController::Instance->playing = true;
  player->moveSpeed = 5;
  // At speed 5, 0.2 seconds cover one unit, enough to cross the half unit to the money.
  StepSeconds(0.2);  // into the money half a unit ahead
  PlusMoneyText* text = player->plusMoneyText.Get();
  EXPECT_TRUE(text->object().activeSelf());
  EXPECT_EQ(text->text->text, "+4 $");
  ParticleSystem* burst = engine->FindComponent<ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->aliveCount(), 0);
  // Taken while the burst is alive: the Ref turns false once the object is destroyed, whereas the
  // raw pointer would dangle after the next steps.
  const Ref<SceneObject> copy(burst->object());
  StepSeconds(1.1);
  EXPECT_FALSE(copy) << "the burst's copy is gone";
  EXPECT_EQ(engine->FindComponent<ParticleSystem>(), nullptr);
}

TEST_F(RunnerKitTest, TheWinThrowsUpAShowerOfCoinsThatRainsDownAndGoes) {
  scene().Instantiate(SceneTemplate{"Level", {}, Quat::Identity(), [](SceneObject& root) {
    AddRunnerKit(root, RunnerKitParams{});
    root.scene().Instantiate(FinishTemplate({.position = {0, 0, 3}}), &root.transform());
  }});
  Step();
  LevelController::Instance->playing = true;
  engine->FindComponent<Player>()->moveSpeed = 5;
  StepSeconds(0.4);  // over the finish line
  ASSERT_TRUE(LevelController::Instance->win);
  const ParticleSystem* coins = nullptr;
  engine->ForEachScene([&coins](const Scene& s) {
    for (const auto& o : s.objects()) {
      const ParticleSystem* p = o->GetComponent<ParticleSystem>();
      if (p && p->texture == "coin") coins = p;
    }
  });
  ASSERT_NE(coins, nullptr);
  EXPECT_GE(coins->aliveCount(), 50);
  const Ref<SceneObject> copy(coins->object());
  StepSeconds(1.2);
  EXPECT_GT(coins->aliveCount(), 0) << "still raining a second on";
  StepSeconds(1.5);
  EXPECT_FALSE(copy) << "the shower's copy is gone";
}

TEST_F(RunnerKitTest, AHitPopsTheCostInRedBesideTheMoneyText) {
  scene().Instantiate(SceneTemplate{"Level", {}, Quat::Identity(), [](SceneObject& root) {
    AddRunnerKit(root, RunnerKitParams{});
    root.scene().Instantiate(ObstacleTemplate({.position = {0, 0, 3}}), &root.transform());
  }});
  Step();
  Player* player = engine->FindComponent<Player>();
  LevelController::Instance->playing = true;
  player->moveSpeed = 5;
  StepSeconds(0.3);
  PlusMoneyText* cost = player->minusMoneyText.Get();
  ASSERT_NE(cost, nullptr);
  EXPECT_TRUE(cost->object().activeSelf());
  EXPECT_EQ(cost->text->text, "-15 $");
  EXPECT_GT(cost->text->color.r, 0.9f);
  EXPECT_LT(cost->text->color.g, 0.4f) << "red";
  EXPECT_FALSE(player->plusMoneyText->object().activeSelf());
}

TEST_F(RunnerKitTest, TheStoredSkinChoosesTheFigure) {
  Step();
  // Written before Level(), so the runner finds the skin already stored. Skin ids count from 1 and
  // the figures from 0: id 3 must show girls[2] and hide the other two.
  SLS::Data()->Game.CurSkinId.SetValue(3);
  Level();
  Step();
  PlayerSkins* skins = PlayerSkins::Instance;
  ASSERT_NE(skins, nullptr);
  ASSERT_EQ(skins->girls.size(), 3u);
  EXPECT_FALSE(skins->girls[0]->activeSelf());
  EXPECT_FALSE(skins->girls[1]->activeSelf());
  EXPECT_TRUE(skins->girls[2]->activeSelf());
  EXPECT_EQ(engine->FindComponent<Player>()->hair.front().Get(), skins->hairDark.front().Get());
}

// The status label is outlined and stands on a dark plate of its own, so that it reads on any
// ground and never runs into a sign of the course behind it. The plate belongs to the text: when
// the win clears the status, no empty plate is left at the top of the view.
TEST_F(RunnerKitTest, TheStatusLabelStandsOnItsOwnPlateThatGoesWithItsText) {
  scene().Instantiate(SceneTemplate{"Level", {}, Quat::Identity(), [](SceneObject& root) {
    RunnerKitParams params;
    params.meter = 0.6f;  // "Decent", which the win clears
    AddRunnerKit(root, params);
    root.scene().Instantiate(FinishTemplate({.position = {0, 0, 3}}), &root.transform());
  }});
  Step();
  TextLabel* status = engine->FindComponent<Player>()->statusText.Get();
  ASSERT_NE(status, nullptr);
  EXPECT_GT(status->outlineWidth, 0);
  EXPECT_LT(status->outlineColor.r + status->outlineColor.g + status->outlineColor.b, 0.3f);
  EXPECT_LT(status->plateColor.r + status->plateColor.g + status->plateColor.b, 0.5f) << "dark";
  EXPECT_GT(status->plateColor.a, 0.4f);
  // Whatever pictures are shown where the label stands.
  const Vec2 at = status->GetComponent<RectTransform>()->WorldRect().center();
  const auto picturesThere = [this, at] {
    int n = 0;
    engine->ForEachScene([&](const Scene& s) {
      for (const auto& o : s.objects()) {
        const Image* image = o->GetComponent<Image>();
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (image && image->isActiveAndEnabled() && image->color.a > 0 && rect && rect->WorldRect().Contains(at)) ++n;
      }
    });
    return n;
  };
  EXPECT_EQ(picturesThere(), 0);
  LevelController::Instance->playing = true;
  engine->FindComponent<Player>()->moveSpeed = 5;
  StepSeconds(0.4);  // over the finish line
  ASSERT_TRUE(LevelController::Instance->win);
  EXPECT_EQ(status->text, "");
  EXPECT_EQ(picturesThere(), 0) << "nothing of the status is left at the top of the view";
}

}  // namespace
