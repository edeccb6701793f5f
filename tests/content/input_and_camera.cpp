// The main scene's camera before every run: whatever handed the level over (the next level after
// a win, TRY AGAIN after a loss, the restart button during a run), the camera shows the start view
// behind the new runner, settled, as a freshly launched game does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/game_c.h"
#include "game/level_controller.h"
#include "gameplay/camera_follower.h"
#include "gameplay/tags_manager.h"
#include "tests/content/main_scene_fixture.h"

namespace {

enum class HandOver { NextLevelAfterAWin, TryAgainAfterALoss, RestartButtonDuringARun };

struct Case {
  const char* name;
  HandOver handOver;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CameraBeforeTheRunTest : public MainSceneFixture, public ::testing::WithParamInterface<Case> {
 protected:
  Transform& Rig() { return Find("Camera Rig")->transform(); }
  // The object of that name under the object named `parent`, the nearest to it first.
  SceneObject* FindUnder(const std::string& parent, const std::string& name) {
    SceneObject* root = Find(parent);
    std::vector<Transform*> level = root ? root->transform().children() : std::vector<Transform*>{};
    while (!level.empty()) {
      std::vector<Transform*> next;
      for (Transform* t : level) {
        if (t->object().name() == name) return &t->object();
        next.insert(next.end(), t->children().begin(), t->children().end());
      }
      level = std::move(next);
    }
    return nullptr;
  }
  // A press and release on the element's middle.
  void Press(SceneObject* element) {
    ASSERT_NE(element, nullptr);
    Pointer::Press(Canvas::CanvasToScreen(element->GetComponent<RectTransform>()->WorldRect().center()));
    Pointer::Release();
  }
};

TEST_P(CameraBeforeTheRunTest, ShowsTheStartViewBehindTheRunner) {
  Start();
  const Vec3 launchPosition = Rig().position();
  const Quat launchRotation = Rig().rotation();
  const Vec3 firstStart = engine->FindWithTag(TagsManager::Player)->transform().position();
  LevelController::Instance->playing = true;
  StepSeconds(0.5);
  // Wherever the run ended: far down the road, looking back.
  Rig().SetPosition({6, 9, 140});
  Rig().SetEulerAngles({20, 200, 0});
  switch (GetParam().handOver) {
    case HandOver::NextLevelAfterAWin:
      LevelController::Instance->SetWin();
      StepSeconds(1);
      GameC::Instance->NextLevel();
      break;
    case HandOver::TryAgainAfterALoss:
      LevelController::Instance->SetLose();
      StepSeconds(1);
      Press(FindUnder("LosePanel", "RestartButton"));
      break;
    case HandOver::RestartButtonDuringARun:
      Press(FindUnder("MenuUI", "RestartButton"));  // the top bar's
      break;
  }
  StepSeconds(1);
  const LevelController* level = LevelController::Instance;
  ASSERT_TRUE(level && !level->playing && !level->win && !level->lose) << "a new level, before its run";
  SceneObject* runner = engine->FindWithTag(TagsManager::Player);
  ASSERT_NE(runner, nullptr);
  const CameraFollower* follower = Rig().object().GetComponent<CameraFollower>();
  const Vec3 at = Rig().position();
  EXPECT_NEAR(Vec3::Distance(at, runner->transform().TransformPoint(follower->offset)), 0, 1e-3);
  const Quat view = Quat::LookRotation(runner->transform().position() - at) * Quat::Euler(follower->rotation);
  EXPECT_LT(Quat::Angle(Rig().rotation(), view), 0.05f) << "settled on the runner";
  // A runner that starts where the first level's did is seen as a freshly launched game sees it.
  if (Vec3::Distance(runner->transform().position(), firstStart) < 1e-3) {
    EXPECT_NEAR(Vec3::Distance(at, launchPosition), 0, 1e-3);
    EXPECT_LT(Quat::Angle(Rig().rotation(), launchRotation), 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(MainScene, CameraBeforeTheRunTest,
                         ::testing::Values(Case{"NextLevelAfterAWin", HandOver::NextLevelAfterAWin},
                                           Case{"TryAgainAfterALoss", HandOver::TryAgainAfterALoss},
                                           Case{"RestartButtonDuringARun", HandOver::RestartButtonDuringARun}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
