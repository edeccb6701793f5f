// Level trials.
#include "app/level_trial.h"

#include <algorithm>
#include <memory>

#include "content/main_scene.h"
#include "game/level_controller.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/core/core.h"
#include "platform/store/memory_store.h"
#include "platform/ui/image.h"

namespace {

// Counts the runner's contacts by tag.
class ContactCount {
 public:
  explicit ContactCount(TrialResult& result) : result_(result) {}
  // The handler captures `this`, so it has to come off before the counter goes. RunLevelTrial
  // declares the counter after the engine, so it is destroyed first, while the engine still
  // exists.
  ~ContactCount() {
    if (Player* p = player_.Get()) p->OnContact.Remove(token_);
  }
  void Follow(Player& player) {
    // A second handler on the same player would count every contact twice.
    if (player_.Get() == &player) return;
    player_ = &player;
    token_ = player.OnContact.Add([this](const std::string& tag) { Count(tag); });
  }

 private:
  void Count(const std::string& tag) {
    if (tag == TagsManager::Money) {
      ++result_.money;
    } else if (tag == TagsManager::GreenGate) {
      ++result_.gates;
    } else if (tag == TagsManager::RedGate || tag == TagsManager::Obstacle || tag == TagsManager::Enemy ||
               tag == TagsManager::Casino) {
      ++result_.hazards;
    }
  }
  TrialResult& result_;
  Ref<Player> player_;
  EventToken token_{};
};

}  // namespace

TrialResult RunLevelTrial(const LevelData& level, CoursePilot::Style style, double maxSeconds, const TrialStep& step) {
  CoursePilot pilot(style);
  return RunLevelTrial(level, pilot, maxSeconds, step);
}

TrialResult RunLevelTrial(const LevelData& level, CoursePilot& pilot, double maxSeconds, const TrialStep& step) {
  TrialResult result;
  MemoryStore store;
  auto levels = std::make_shared<LevelList>();
  levels->levels.push_back(level);
  // The scene builder captures this by reference and it points at `store`, so both are declared
  // before the engine in order to outlive it.
  GameEnvironment env;
  env.store = &store;
  env.levels = levels;
  env.engineDateTime = true;
  // A trial measures the level: the ads' reachability probe goes to a loopback port where
  // nothing listens (the trials run in tests and benchmarks, which never leave the machine).
  env.settings.echoServer = "http://127.0.0.1:9/";

  Engine engine;
  const int mainScene = engine.RegisterScene("Main", [&env](Scene& scene) { BuildMainScene(scene, env); });
  engine.LoadScene(mainScene);
  ContactCount contacts(result);
  Ref<Player> runner;
  FixedClock clock;
  double startedAt = -1;
  while (Time::SinceStart() < maxSeconds) {
    // A caller's step replaces the pilot's own, so it must call BeforeFrame itself if the pilot is
    // to steer.
    if (step) {
      step(pilot, engine);
    } else {
      pilot.BeforeFrame();
    }
    engine.Frame(clock.NextDelta());
    ++result.frames;
    LevelController* outcome = LevelController::Instance;
    if (!outcome) continue;
    // Runs once, on the first frame that is `playing`; -1 means not started. Without a player in
    // that frame, the contacts, meter and status keep their defaults.
    if (startedAt < 0 && outcome->playing) {
      startedAt = Time::SinceStart();
      if (Player* player = engine.FindComponent<Player>()) {
        contacts.Follow(*player);
        runner = player;
      }
    }
    // Sampled before the outcome is tested, so the deciding frame counts too.
    if (const Player* player = runner.Get()) {
      if (const Image* meter = player->slider.Get()) result.lowestMeter = std::min(result.lowestMeter, meter->fillAmount);
      result.finalStatus = static_cast<int>(player->statusPlayer);
    }
    if (outcome->win || outcome->lose) {
      result.outcome = outcome->win ? "won" : "lost";
      break;
    }
  }
  result.gameSeconds = Time::SinceStart();
  // A run that starts at 2.5 s and ends at 42.5 s gives 40; one that never starts gives 0,
  // although maxSeconds also covers the start-up.
  result.seconds = startedAt < 0 ? 0 : result.gameSeconds - startedAt;
  return result;
}
