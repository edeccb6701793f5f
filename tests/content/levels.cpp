// The placeholder courses: each can be played to the finish.
#include "content/levels.h"

#include <gtest/gtest.h>

#include "content/main_scene.h"
#include "game/level_controller.h"
#include "gameplay/player.h"
#include "platform/input/pointer.h"
#include "tests/support/engine_fixture.h"

namespace {

class LevelsTest : public EngineFixture {};

TEST_F(LevelsTest, EveryCourseIsWonRunningDownTheMiddle) {
  AddInputAndCamera(scene());
  const std::vector<SceneTemplate> levels = LevelTemplates();
  ASSERT_FALSE(levels.empty());
  for (const SceneTemplate& level : levels) {
    SCOPED_TRACE(level.name);
    SceneObject& root = scene().Instantiate(level);
    Step();
    Vec2 finger{360, 640};
    Pointer::Press(finger);
    Step();
    Pointer::MoveTo(finger + Vec2{1, 0});  // starts the run without steering
    StepSeconds(40);
    Pointer::Release();
    ASSERT_NE(LevelController::Instance, nullptr);
    EXPECT_TRUE(LevelController::Instance->win);
    engine->Destroy(root);
    Step();
  }
}

}  // namespace
