// The lose panel's TRY AGAIN as the main scene builds it: the level starts over whole. The runner
// that lost stands where the hazard was until the old level is gone, so the fresh copy, built in
// the same place, must not be touched by it (its barrier knocked over, its gate taken away).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/level_controller.h"
#include "gameplay/knock_over.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/core/scene.h"
#include "tests/content/main_scene_fixture.h"

namespace {

class TryAgainTest : public MainSceneFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  size_t Tagged(std::string_view tag) const { return engine->FindAllWithTag(tag).size(); }
  size_t FallenBarriers() const {
    size_t fallen = 0;
    engine->ForEachScene([&](const Scene& s) {
      for (const auto& o : s.objects()) {
        if (const KnockOver* k = o->GetComponent<KnockOver>(); k && k->fallen()) ++fallen;
      }
    });
    return fallen;
  }
  SceneObject* LosePanelButton() const {
    SceneObject* found = nullptr;
    engine->ForEachScene([&](const Scene& s) {
      for (const auto& o : s.objects()) {
        const Transform* parent = o->transform().parent();
        if (o->name() == "RestartButton" && parent && parent->object().name() == "LosePanel") found = o.get();
      }
    });
    return found;
  }
};

TEST_P(TryAgainTest, TheHazardThatEndedTheRunStandsInTheFreshLevel) {
  const char* hazard = GetParam();
  env.testCourse = true;
  Start();
  const size_t money = Tagged(TagsManager::Money), hazards = Tagged(hazard);
  ASSERT_GT(hazards, 0u);
  Player* runner = engine->FindComponent<Player>();
  ASSERT_NE(runner, nullptr);
  runner->StartPlay();
  Step();
  // Straight into the first such hazard with the meter nearly empty.
  runner->slider->fillAmount = 0.02f;
  runner->transform().SetPosition(engine->FindWithTag(hazard)->transform().position() + Vec3{0, 0, -1});
  for (int i = 0; i < 60 && !LevelController::Instance->lose; ++i) Step();
  ASSERT_TRUE(LevelController::Instance->lose);
  StepSeconds(0.5);
  const Ref<SceneObject> lostLevel(LevelController::Instance->object());

  SceneObject* button = LosePanelButton();
  ASSERT_NE(button, nullptr);
  Pointer::Press(Canvas::CanvasToScreen(button->GetComponent<RectTransform>()->WorldRect().center()));
  Pointer::Release();
  StepSeconds(1);
  ASSERT_FALSE(lostLevel) << "TRY AGAIN built a fresh level";
  EXPECT_EQ(Tagged(hazard), hazards);
  EXPECT_EQ(Tagged(TagsManager::Money), money);
  EXPECT_EQ(FallenBarriers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MainScene, TryAgainTest, ::testing::Values("Obstacle", "RedGate"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
