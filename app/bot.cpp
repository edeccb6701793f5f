// Bots: the steering bot.
#include "app/bot.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/ad_bot.h"
#include "app/hazard_bot.h"
#include "app/play_bot.h"
#include "app/qa_bot.h"
#include "app/run_report.h"
#include "gameplay/player.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/pause_screen.h"

namespace {

// Waits for the runner, puts a finger down in the middle of the screen, and sweeps it right for
// a second, left for two and right for one, back to the middle (5 pixels a frame, the least
// that steers), then lifts it. Prints where the runner is once a second from the press on, as
// long as there is a runner: the reports fall on the sweep's turning points. Also prints the
// runner's contacts, the meter and the status as they change.
class SteerBot final : public Bot {
 public:
  void BeforeFrame() override {
    Player* player = Engine::Current().FindComponent<Player>();
    report_.Watch(player);
    if (!player) return;
    const double now = Time::SinceStart();
    if (!pressed_) {
      if (++waited_ < kSettleFrames) return;  // let the level fade in
      const Vec2 screen = Canvas::ScreenSize();
      finger_ = {screen.x * 0.5f, screen.y * 0.5f};
      Pointer::Press(finger_);
      pressed_ = true;
      startedAt_ = nextReport_ = now;
      std::printf("bot steer: finger down at (%.0f, %.0f)\n", finger_.x, finger_.y);
      return;
    }
    if (now + 1e-9 >= nextReport_) {
      const Vec3 p = player->transform().position();
      std::printf("bot steer: %4.1f s  runner at x %6.2f  y %5.2f  z %7.2f\n", now - startedAt_, p.x, p.y, p.z);
      nextReport_ += 1.0;
    }
    if (lifted_) return;
    if (sweepFrame_ == kSweepFrames) {
      Pointer::Release();
      lifted_ = true;
      std::printf("bot steer: finger up\n");
      return;
    }
    const int second = sweepFrame_ / 60;
    const float direction = (second == 1 || second == 2) ? -1.0f : 1.0f;
    finger_.x += direction * kPixelsPerFrame;
    Pointer::MoveTo(finger_);
    ++sweepFrame_;
  }

 private:
  static constexpr int kSettleFrames = 30;
  static constexpr int kSweepFrames = 240;  // four seconds
  static constexpr float kPixelsPerFrame = 5;

  RunReport report_{"bot steer"};
  int waited_ = 0;
  bool pressed_ = false;
  bool lifted_ = false;
  int sweepFrame_ = 0;
  Vec2 finger_;
  double startedAt_ = 0, nextReport_ = 0;
};

// Touches nothing: prints where the runner is every half second of game time and when the pause
// screen comes and goes (with the frames that ran under it), for runs steered by a person or by
// key presses from outside (the windowed key test).
class WatchBot final : public Bot {
 public:
  void BeforeFrame() override {
    if (PauseScreen::Shown() != paused_) {
      paused_ = PauseScreen::Shown();
      if (paused_) {
        std::printf("bot watch: pause screen shown\n");
      } else {
        std::printf("bot watch: pause screen gone after %d frames\n", pausedFrames_);
      }
      pausedFrames_ = 0;
      std::fflush(stdout);
    }
    if (paused_) ++pausedFrames_;
    Player* player = Engine::Current().FindComponent<Player>();
    if (!player) return;
    const double now = Time::SinceStart();
    if (now + 1e-9 < next_) return;
    const Vec3 p = player->transform().position();
    std::printf("bot watch: %5.1f s  runner at x %6.2f  z %7.2f\n", now, p.x, p.z);
    std::fflush(stdout);
    next_ = now + 0.5;
  }

 private:
  double next_ = 0;
  bool paused_ = false;
  int pausedFrames_ = 0;  // frames run while the pause screen is shown
};

// Taps named buttons of the interface at fixed frames, as a finger would (a press, and the
// release a frame later), for screenshots of what they open: `settings` opens the settings
// panel; `shop` opens the shop and then taps its UNLOCK button.
class TapBot final : public Bot {
 public:
  struct Tap {
    int frame;
    const char* element;
  };
  TapBot(const char* name, std::vector<Tap> taps) : name_(name), taps_(std::move(taps)) {}

  void BeforeFrame() override {
    ++frame_;
    for (const Tap& tap : taps_) {
      if (frame_ == tap.frame) {
        SceneObject* element = nullptr;
        Engine::Current().ForEachScene([&element, &tap](const Scene& scene) {
          if (!element) element = scene.Find(tap.element);
        });
        RectTransform* rect = element ? element->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
          std::printf("bot %s: no %s\n", name_, tap.element);
          continue;
        }
        Pointer::Press(Canvas::CanvasToScreen(rect->WorldRect().center()));
      } else if (frame_ == tap.frame + 1) {
        Pointer::Release();
        std::printf("bot %s: %s tapped\n", name_, tap.element);
      }
    }
  }

 private:
  const char* name_;
  std::vector<Tap> taps_;
  int frame_ = 0;
};

}  // namespace

std::unique_ptr<Bot> MakeBot(const std::string& name, std::string& error, uint64_t seed) {
  if (name == "steer") return std::make_unique<SteerBot>();
  if (name == "settings") return std::make_unique<TapBot>("settings", std::vector<TapBot::Tap>{{20, "SettingsButton"}});
  if (name == "shop") {
    return std::make_unique<TapBot>("shop", std::vector<TapBot::Tap>{{20, "ShopButton"}, {60, "UnlockButton"}});
  }
  if (name == "watch") return std::make_unique<WatchBot>();
  if (name == "hazards") return MakeHazardBot();
  if (auto bot = MakeAdBot(name)) return bot;
  if (name == "play") return MakePlayBot(seed, CoursePilot::Style::Play);
  if (name == "reckless") return MakePlayBot(seed, CoursePilot::Style::Reckless);
  if (name == "human") return MakeHumanBot(seed, error);
  if (name == "qa") return MakeQaBot();
  error = "unknown bot \"" + name + "\" (known: steer, settings, shop, watch, hazards, ad-watch, ad-close, ad-decline, play, reckless, human, qa)";
  return nullptr;
}
