// The win panel as the main scene builds it: it shows over the won level without hiding the
// celebration, so that the runner's dance under the orbiting camera is seen through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/level_controller.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/camera/camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "tests/content/main_scene_fixture.h"

namespace {

class WinPanelTest : public MainSceneFixture {
 protected:
  // How much of the view at the canvas point the win panel's pictures cover (0 clear, 1 hidden),
  // counting each picture over it as a veil of its colour's alpha.
  float CoverAt(Vec2 point) {
    SceneObject* panel = Find("WinPanel");
    const float group = panel->GetComponent<PanelGroup>()->alpha;
    float through = 1;
    for (Image* image : panel->GetComponentsInChildren<Image>()) {
      const RectTransform* rect = image->object().GetComponent<RectTransform>();
      if (rect && rect->WorldRect().Contains(point)) through *= 1 - image->color.a * group;
    }
    return 1 - through;
  }
  // Where the runner's chest is on the canvas.
  Vec2 RunnerOnCanvas(const Player& runner) {
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(runner.transform().position() + Vec3{0, 1.2f, 0});
    return Canvas::ScreenToCanvas({screen.x, screen.y});
  }
};

TEST_F(WinPanelTest, TheDancingRunnerIsSeenThroughTheWinPanel) {
  Start();
  Player* runner = engine->FindComponent<Player>();
  ASSERT_NE(runner, nullptr);
  runner->StartPlay();
  StepSeconds(0.5);  // the camera follows
  SceneObject* finish = engine->FindWithTag(TagsManager::Finish);
  ASSERT_NE(finish, nullptr);
  runner->OnTriggerContact(*finish->GetComponent<Collider>());
  ASSERT_TRUE(LevelController::Instance->win);
  for (double seconds : {0.5, 2.5}) {  // the panel in, then with the decline control shown
    StepSeconds(seconds);
    SCOPED_TRACE(seconds);
    ASSERT_TRUE(Find("WinPanel")->activeInHierarchy());
    const Vec2 at = RunnerOnCanvas(*runner);
    const Rect canvas{0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
    EXPECT_TRUE(canvas.Contains(at)) << "on screen at " << at.x << ", " << at.y;
    EXPECT_LT(CoverAt(at), 0.4f) << "over the runner at " << at.x << ", " << at.y;
  }
}

// The shades behind the title and the buttons are a one-pixel-wide gradient stretched over the
// panel's width (drawn in the gradient's own proportions it would be a thin dark line), each from
// its edge of the view, where it is darkest, towards the middle, where it fades out.
TEST_F(WinPanelTest, TheShadesStretchFromTheEdgesAcrossThePanel) {
  Start();
  const Vec2 canvas = Canvas::kReferenceResolution;
  const struct {
    const char* name;
    float edge;  // the canvas y of the edge it starts from
  } shades[] = {{"TopShade", canvas.y}, {"BottomShade", 0}};
  for (const auto& s : shades) {
    SCOPED_TRACE(s.name);
    SceneObject* shade = Find(s.name);
    ASSERT_NE(shade, nullptr);
    const Image* image = shade->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "gradient");
    EXPECT_FALSE(image->preserveAspect);
    const Rect r = shade->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(std::fabs(r.width), canvas.x);
    const float low = std::min(r.y, r.y + r.height), high = std::max(r.y, r.y + r.height);
    EXPECT_FLOAT_EQ(s.edge == 0 ? low : high, s.edge);
    EXPECT_LT(high - low, canvas.y / 2) << "open in the middle";
  }
}

}  // namespace
