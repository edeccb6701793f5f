// The play bot.
#include "app/play_bot.h"

#include <cstdio>

#include "app/panel_player.h"
#include "game/level_controller.h"
#include "platform/core/object.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"

namespace {

class PlayBot final : public Bot {
 public:
  explicit PlayBot(uint64_t seed) : panels_(seed) {}

  void BeforeFrame() override {
    if (panels_.BeforeFrame()) {
      Lift();
      return;
    }
    LevelController* level = LevelController::Instance;
    if (!level || level->win || level->lose) {
      Lift();
      return;
    }
    if (level_ != level) {  // a new level: let it fade in first
      level_ = level;
      waited_ = 0;
    }
    if (down_) {
      // A short drag, right and back, starts the run; then the finger rests, so the runner
      // keeps its lane.
      if (dragFrame_ < 2) Pointer::MoveTo(finger_ + Vec2{dragFrame_ == 0 ? kDragPixels : 0.0f, 0});
      ++dragFrame_;
      return;
    }
    if (++waited_ < kSettleFrames) return;
    const Vec2 screen = Canvas::ScreenSize();
    finger_ = {screen.x * 0.5f, screen.y * 0.3f};
    Pointer::Press(finger_);
    down_ = true;
    dragFrame_ = 0;
  }

 private:
  static constexpr int kSettleFrames = 20;
  static constexpr float kDragPixels = 6;

  void Lift() {
    if (!down_) return;
    Pointer::Release();
    down_ = false;
  }

  PanelPlayer panels_;
  Ref<LevelController> level_;
  int waited_ = 0;
  bool down_ = false;
  int dragFrame_ = 0;
  Vec2 finger_;
};

}  // namespace

std::unique_ptr<Bot> MakePlayBot(uint64_t seed) { return std::make_unique<PlayBot>(seed); }
