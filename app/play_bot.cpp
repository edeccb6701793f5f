// The play bot.
#include "app/play_bot.h"

#include <cstdio>

#include "app/human_pilot.h"
#include "app/panel_player.h"
#include "app/pilot_random.h"
#include "app/run_report.h"
#include "app/skill_profile.h"
#include "content/level_text.h"
#include "gameplay/player.h"
#include "platform/core/engine.h"

namespace {

// Splits each frame between two players: the panel player looks at the screens first, and the
// pilot steers, with the report watching its runner, on frames the panels leave free. One factory
// pairs it with a course pilot of a given style, the other with a human pilot whose skill, like
// the panel player's choices, comes from the seed.
class PlayBot final : public Bot {
 public:
  PlayBot(uint64_t seed, std::unique_ptr<CoursePilot> pilot, const char* name, std::string intro = {})
      : panels_(seed), pilot_(std::move(pilot)), report_(name), intro_(std::move(intro)) {}

  void BeforeFrame() override {
    if (!intro_.empty()) {
      std::printf("%s\n", intro_.c_str());
      intro_.clear();
    }
    if (panels_.BeforeFrame()) {
      // The pilot lets go of the road here, and the return keeps such frames out of the report.
      pilot_->Lift();
      return;
    }
    pilot_->BeforeFrame();
    report_.Watch(pilot_->runner());
  }

 private:
  PanelPlayer panels_;
  std::unique_ptr<CoursePilot> pilot_;
  RunReport report_;
  std::string intro_;  // printed before the first frame
};

}  // namespace

std::unique_ptr<Bot> MakePlayBot(uint64_t seed, CoursePilot::Style style) {
  const bool play = style == CoursePilot::Style::Play;
  return std::make_unique<PlayBot>(seed, std::make_unique<CoursePilot>(style), play ? "bot play" : "bot reckless");
}

std::unique_ptr<Bot> MakeHumanBot(uint64_t seed, std::string& error) {
  const std::optional<Population> population = ReadPopulationFile(DefaultPopulationFile(), error);
  if (!population) return nullptr;
  const double skill = PlayerSkill(*population, seed, 0);
  char intro[160];
  std::snprintf(intro, sizeof intro, "bot human: a player of \"%s\" with skill %.2f", Printable(population->name, 60).c_str(), skill);
  // Mixing in a text key gives the pilot a seed other than the panel player's, which takes `seed`
  // as it is.
  auto pilot = std::make_unique<HumanPilot>(ProfileAt(*population, skill), SeedWith(seed, "human bot"));
  return std::make_unique<PlayBot>(seed, std::move(pilot), "bot human", intro);
}
