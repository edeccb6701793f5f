// The hazard bot.
#include "app/hazard_bot.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/run_report.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"

namespace {

// Waits for the runner, puts a finger down, then every frame drags towards the side of the
// nearest hazard ahead (8 pixels a frame), or wiggles by a pixel (too little to steer) while
// it is lined up.
class HazardBot final : public Bot {
 public:
  void BeforeFrame() override {
    Player* player = Engine::Current().FindComponent<Player>();
    report_.Watch(player);
    if (!player) return;
    if (!pressed_) {
      if (++waited_ < kSettleFrames) return;
      const Vec2 screen = Canvas::ScreenSize();
      finger_ = {screen.x * 0.5f, screen.y * 0.5f};
      Pointer::Press(finger_);
      pressed_ = true;
      std::printf("bot hazards: finger down\n");
      return;
    }
    float step = (wiggle_ = -wiggle_);
    if (const float side = NearestHazardSide(*player); std::fabs(side) > kLinedUp) step = side > 0 ? kDrag : -kDrag;
    // Keep the finger on the screen: start again from the middle at an edge.
    const Vec2 screen = Canvas::ScreenSize();
    if (finger_.x + step < 0 || finger_.x + step > screen.x) {
      Pointer::Release();
      finger_.x = screen.x * 0.5f;
      Pointer::Press(finger_);
      return;
    }
    finger_.x += step;
    Pointer::MoveTo(finger_);
  }

 private:
  // The sideways offset (runner's right positive) of the nearest hazard ahead; 0 for none.
  static float NearestHazardSide(const Player& player) {
    const Transform& t = player.transform();
    float nearest = kLookAhead, side = 0;
    for (const std::string* tag : {&TagsManager::RedGate, &TagsManager::Obstacle, &TagsManager::Enemy,
                                   &TagsManager::Casino}) {
      for (SceneObject* o : Engine::Current().FindAllWithTag(*tag)) {
        const Vec3 local = t.InverseTransformDirection(o->transform().position() - t.position());
        if (local.z > 0.3f && local.z < nearest) {
          nearest = local.z;
          side = local.x;
        }
      }
    }
    return side;
  }

  static constexpr int kSettleFrames = 30;
  static constexpr float kLookAhead = 30;
  static constexpr float kLinedUp = 0.25f;
  static constexpr float kDrag = 8;

  RunReport report_{"bot hazards"};
  int waited_ = 0;
  bool pressed_ = false;
  float wiggle_ = 1;
  Vec2 finger_;
};

}  // namespace

std::unique_ptr<Bot> MakeHazardBot() { return std::make_unique<HazardBot>(); }
