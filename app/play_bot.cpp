// The play bot.
#include "app/play_bot.h"

#include "app/panel_player.h"
#include "app/run_report.h"
#include "gameplay/player.h"
#include "platform/core/engine.h"

namespace {

// Offers each frame to the panel player first; if a screen needs it, the pilot's finger is lifted
// and the frame ends. Otherwise the pilot steers, and the report then watches its runner, so panel
// frames do not reach the report.
class PlayBot final : public Bot {
 public:
  PlayBot(uint64_t seed, CoursePilot::Style style)
      : panels_(seed), pilot_(style), report_(style == CoursePilot::Style::Play ? "bot play" : "bot reckless") {}

  void BeforeFrame() override {
    if (panels_.BeforeFrame()) {
      pilot_.Lift();
      return;
    }
    pilot_.BeforeFrame();
    report_.Watch(pilot_.runner());
  }

 private:
  PanelPlayer panels_;
  CoursePilot pilot_;
  RunReport report_;
};

}  // namespace

std::unique_ptr<Bot> MakePlayBot(uint64_t seed, CoursePilot::Style style) {
  return std::make_unique<PlayBot>(seed, style);
}
