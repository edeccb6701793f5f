// Test fixture for game flow: the main scene's controllers (save component, game controller,
// level loading with a level source, an overlay that opens two counting panels) built together
// as the scene builder does, an events file for analytics, and a journal of the moments that
// matter. The interface's fixtures put the real menu overlay in the overlay's place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/custom_levels_provider.h"
#include "game/game_c.h"
#include "game/level_controller.h"
#include "game/levels_controller.h"
#include "game/prefab_levels_provider.h"
#include "game/scene_levels_provider.h"
#include "platform/analytics/events_file_analytics.h"
#include "platform/haptics/haptics.h"
#include "save/sls.h"
#include "services/analytics_helper.h"
#include "tests/platform/analytics/events_file_lines.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/journal.h"

// A panel that counts how often it is shown.
class CountingPanel : public GamePanel {
 public:
  int shows = 0;
  void Show() override {
    ++shows;
    Journal::Current().Add("show " + object().name());
  }
  void Hide() override {}
};

// The part of the menu overlay that the game layer sees: it opens the win and lose panels.
class CountingOverlay : public Component, public LevelEndPanels {
 public:
  Ref<CountingPanel> win, lose;

  bool ShowWinPanel() override { return Open(win); }
  bool ShowLosePanel() override { return Open(lose); }
  void OnCreated() override {
    if (!LevelEndPanels::Instance) LevelEndPanels::Instance = this;
  }
  void OnDestroyed() override {
    if (LevelEndPanels::Instance == this) LevelEndPanels::Instance = nullptr;
  }

 private:
  static bool Open(const Ref<CountingPanel>& panel) {
    if (CountingPanel* p = panel.Get()) p->Show();
    return panel.Get() != nullptr;
  }
};

class GameFixture : public EngineFixture {
 protected:
  enum class Source { Templates, HandMade, Scenes, None };

  GameFixture() {
    Journal::Current().lines.clear();
    Haptics::SetOn(true);
    Haptics::ClearRecorded();
    eventsPath = FreshEventsPath();
    std::string error;
    analytics = EventsFileAnalytics::Open(eventsPath, error);
    AnalyticsHelper::UseStore(&store);
    AnalyticsHelper::LevelWasStarted = false;
  }
  ~GameFixture() override {
    engine.reset();
    analytics.reset();
    AnalyticsHelper::UseStore(nullptr);
    AnalyticsHelper::LevelWasStarted = false;
    Haptics::ClearRecorded();
    Journal::Current().lines.clear();
  }

  // A level template "L<i>": a root with the outcome object and a recorder of its lifecycle.
  static SceneTemplate Level(int i) {
    SceneTemplate t;
    t.name = "L" + std::to_string(i);
    t.build = [name = t.name](SceneObject& root) {
      root.AddComponent<LevelController>();
      root.AddComponentWith<Recorder>([&name](Recorder& r) {
        r.id = name;
        r.recordSteps = false;
      });
    };
    return t;
  }

  // Builds the controllers in the main scene's order; `templates` level templates L0, L1, ...
  void BuildMain(int templates = 3, Source source = Source::Templates) {
    engine->Build([&] {
      Create("SaveLoadSystem").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &store; });
      Create("GameC").AddComponent<GameC>();
      SceneObject& levels = Create("LevelsController");
      if (source == Source::Templates) {
        provider = &levels.AddComponentWith<PrefabLevelsProvider>([templates](PrefabLevelsProvider& p) {
          for (int i = 0; i < templates; ++i) p.levels.push_back(Level(i));
        });
      } else if (source == Source::HandMade) {
        levels.AddComponent<CustomLevelsProvider>();
      } else if (source == Source::Scenes) {
        sceneProvider = &levels.AddComponent<SceneLevelsProvider>();
      }
      controller = &levels.AddComponent<LevelsController>();
      AddOverlay(Create("MenuUI"));
    });
    game = GameC::Instance;
    game->OnInitComplite.Add([] { Journal::Current().Add("init"); });
    game->OnLevelStart.Add([this](int32_t n) {
      starts.push_back(n);
      Journal::Current().Add("start " + std::to_string(n));
    });
    controller->OnLevelLoadingStart.Add([] { Journal::Current().Add("loading"); });
    controller->OnLevelLoaded.Add([] { Journal::Current().Add("loaded"); });
  }

  // The overlay on its object "MenuUI": two counting panels under it, and the stand-in that
  // opens them.
  virtual void AddOverlay(SceneObject& menu) {
    win = &Create("WinUI", true, &menu.transform()).AddComponent<CountingPanel>();
    lose = &Create("LoseUI", true, &menu.transform()).AddComponent<CountingPanel>();
    menu.AddComponentWith<CountingOverlay>([this](CountingOverlay& o) {
      o.win = win;
      o.lose = lose;
    });
  }

  // Builds and runs the two frames of start-up: the first level is loaded afterwards.
  void StartGame(int templates = 3) {
    BuildMain(templates);
    Step(2);
  }

  SaveLoadData& Doc() { return *SLS::Data(); }
  std::vector<std::string>& journal() { return Journal::Current().lines; }
  std::vector<std::string> Events() {
    analytics->file().Flush();
    return ReadLines(eventsPath);
  }
  // Names of the live level copies (roots named "L<i>"), in creation order.
  std::vector<std::string> LiveLevels() const {
    std::vector<std::string> names;
    for (SceneObject* root : engine->activeScene().RootObjects()) {
      if (!root->destroyPending() && root->name().rfind("L", 0) == 0 && root->name().size() > 1 &&
          std::isdigit(static_cast<unsigned char>(root->name()[1]))) {
        names.push_back(root->name());
      }
    }
    return names;
  }
  void Play() { LevelController::Instance->playing = true; }

  std::string eventsPath;
  std::unique_ptr<EventsFileAnalytics> analytics;
  GameC* game = nullptr;
  LevelsController* controller = nullptr;
  PrefabLevelsProvider* provider = nullptr;
  SceneLevelsProvider* sceneProvider = nullptr;
  CountingPanel* win = nullptr;
  CountingPanel* lose = nullptr;
  std::vector<int32_t> starts;
};
