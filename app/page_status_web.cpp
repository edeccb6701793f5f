// The page status in the browser: the functions the page's script calls (cashlane_status for
// window.cashlane.status(), cashlane_bench_write for window.cashlane.saveBench) and the first
// frame's time, taken on the page's clock (milliseconds since navigation).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "app/page_status.h"
#include "game/level_controller.h"
#include "gameplay/player.h"
#include "platform/core/engine.h"
#include "save/save_load_system.h"
#include "save/sls.h"
#include "ui/level_ui.h"

namespace {

FrameStats* g_stats = nullptr;
KeyValueStore* g_store = nullptr;

EM_JS(void, cashlane_first_frame, (), {
  if (Module.cashlaneFirstFrame) Module.cashlaneFirstFrame(performance.now());
});

// The number on the level label, as the player reads it; the stored level's before it shows.
int ShownLevel() {
  if (Engine* engine = Engine::CurrentOrNull()) {
    if (auto* ui = engine->FindComponent<Quorix::UI::LevelUI>()) {
      if (TextLabel* label = ui->levelText.Get()) {
        const std::string& text = label->text;
        const size_t digits = text.find_last_not_of("0123456789");
        if (digits != std::string::npos && digits + 1 < text.size()) return std::atoi(text.c_str() + digits + 1);
      }
    }
  }
  SaveLoadData* data = SLS::Data();
  return data ? data->Game.Level.Value() + 1 : 0;
}

const char* RunState() {
  const LevelController* level = LevelController::Instance;
  if (!level) return "ready";
  if (level->win) return "won";
  if (level->lose) return "lost";
  return level->playing ? "playing" : "ready";
}

}  // namespace

void AttachPageStatus(FrameStats& stats, KeyValueStore& store) {
  g_stats = &stats;
  g_store = &store;
}

void NoteFirstFrame() { cashlane_first_frame(); }

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cashlane_status() {
  static std::string text;
  nlohmann::ordered_json status;
  SaveLoadData* data = SLS::Data();
  float meter = 0;
  if (Engine* engine = Engine::CurrentOrNull()) {
    if (Player* player = engine->FindComponent<Player>()) {
      if (Image* slider = player->slider.Get()) meter = slider->fillAmount;
    }
  }
  status["level"] = ShownLevel();
  status["state"] = RunState();
  status["coins"] = data ? data->Game.Coins.Value() : 0;
  status["meter"] = meter;
  status["fps"] = g_stats ? g_stats->FramesInLastSecond() : 0;
  status["frames"] = g_stats ? g_stats->frames : 0;
  status["frameCpuMsMedian"] = g_stats ? g_stats->MedianWorkMs() : 0.0;
  // A change the save holds back until its quiet period ends (the page adds `saving`: a copy to
  // IndexedDB running or due).
  status["savePending"] = SaveLoadSystem::Instance && SaveLoadSystem::Instance->needSave;
  text = status.dump();
  return text.c_str();
}

// One committed write of the save benchmark (`i` from 0), the size of a save document; -1
// removes the benchmark's key again.
EMSCRIPTEN_KEEPALIVE int cashlane_bench_write(int i) {
  if (!g_store) return 0;
  static constexpr const char* kKey = "bench.save";
  if (i < 0) return g_store->DeleteKey(kKey) ? 1 : 0;
  std::string value(4096, 'x');
  value.replace(0, std::to_string(i).size(), std::to_string(i));
  return g_store->SetText(kKey, value) ? 1 : 0;
}

}  // extern "C"
