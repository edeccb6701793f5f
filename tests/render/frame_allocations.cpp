// The game's frame in a real window (run under xvfb-run): once the level is in and the run goes
// on, a frame (engine frame and drawing) makes no heap allocation, before the run and while
// running, on a course whose signs, decorations and money stay in view without being touched.
#include "bench/allocation_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/level_reader.h"
#include "game/level_controller.h"
#include "platform/input/pointer.h"
#include "platform/render/draw_system.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer.h"
#include "tests/content/main_scene_fixture.h"

namespace render {
namespace {

// A straight road the runner takes down the middle: money, a casino and decorations beside it,
// gates and rays far ahead (signs in the world, lit shapes, see-through beams).
constexpr const char* kSideShowLevel = R"({
  "format": 1, "name": "Side Show", "losable": true, "startMoney": 0.2,
  "colors": {"road": "#8C8F94", "wall": "#4A6FA5", "sky": "#9FD3F5", "ground": "#7CC35A", "decoration": "#F2BF33"},
  "balance": {"moneyAddVal": 0.04, "enemyMinusVal": -0.2, "obstacleMinusVal": -0.15,
              "gateMinusVal": -0.2, "gateAddVal": 0.2},
  "course": {"width": 7, "pieces": [{"length": 300}]},
  "objects": [
    {"kind": "money", "distance": 15, "offset": 2.8, "count": 5},
    {"kind": "casino", "distance": 40, "offset": -2.6, "width": 1.5},
    {"kind": "decoration", "distance": 30, "offset": 3, "count": 4, "step": 10},
    {"kind": "rays", "distance": 60, "offset": 2.8, "height": 3},
    {"kind": "gates", "distance": 120, "green": "left"},
    {"kind": "finish", "distance": 295}
  ]
})";

class FrameAllocationsTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    std::string reason;
    if (!RenderWindow::DisplayAvailable(reason)) GTEST_SKIP() << "no display: " << reason;
    WindowConfig config;
    config.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(config, error)) << error;
    ASSERT_TRUE(renderer.Init(RendererConfig{}, error)) << error;
    size = window.drawableSize();
    Canvas::SetScreenSize(size);
    auto levels = std::make_shared<LevelList>();
    std::optional<LevelData> level = ReadLevel(kSideShowLevel, "side_show.json", error);
    ASSERT_TRUE(level) << error;
    levels->levels.push_back(*level);
    env.levels = levels;
    engine->System<DrawSystem>().draw = [this] {
      renderer.DrawFrame(*engine, static_cast<int>(size.x), static_cast<int>(size.y));
    };
  }
  // Heap allocations over `frames` frames.
  long AllocationsOver(int frames) {
    const long before = AllocationCount();
    Step(frames);
    return AllocationCount() - before;
  }

  RenderWindow window;
  Renderer renderer;
  Vec2 size;
};

TEST_F(FrameAllocationsTest, ASteadyFrameMakesNoHeapAllocation) {
  Start(R"({"TutorialData":{"Passed":[0]}})");
  StepSeconds(3);  // the ad network starts and loads its first ads
  EXPECT_EQ(AllocationsOver(60), 0) << "before the run";

  // The first drag starts the run; the finger then stays where it is, so the runner runs straight.
  const Vec2 finger{size.x / 2, size.y / 3};
  Pointer::Press(finger);
  Step();
  Pointer::MoveTo(finger + Vec2{0, 12});
  Step(60);
  ASSERT_TRUE(LevelController::Instance && LevelController::Instance->playing);
  EXPECT_EQ(AllocationsOver(120), 0) << "while running";
  Pointer::Release();
}

}  // namespace
}  // namespace render
