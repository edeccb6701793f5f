// The page status in the browser: the functions the page's script calls (cashlane_status for
// window.cashlane.status(), cashlane_element_center for window.cashlane.place(),
// cashlane_bench_write for window.cashlane.saveBench) and the first frame's time, taken on the
// page's clock (milliseconds since navigation).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "app/page_status.h"
#include "game/level_controller.h"
#include "gameplay/camera_parallax.h"
#include "gameplay/player.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/haptics/haptics.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "save/save_load_system.h"
#include "save/sls.h"
#include "ui/level_ui.h"
#include "ui/pause_screen.h"

namespace {

FrameStats* g_stats = nullptr;
KeyValueStore* g_store = nullptr;
std::function<bool()> g_away;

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

// "paused" while the page is out of sight or without focus, else the run's state.
const char* RunState() {
  if (g_away && g_away()) return "paused";
  const LevelController* level = LevelController::Instance;
  if (!level) return "ready";
  if (level->win) return "won";
  if (level->lose) return "lost";
  return level->playing ? "playing" : "ready";
}

void AddPlaces(nlohmann::ordered_json& status) {
  Engine* engine = Engine::CurrentOrNull();
  Player* player = engine ? engine->FindComponent<Player>() : nullptr;
  status["runnerX"] = player ? player->transform().position().x : 0.0f;
  CameraParallax* parallax = engine ? engine->FindComponent<CameraParallax>() : nullptr;
  float tiltX = 0, tiltY = 0;
  if (parallax) {
    tiltX = parallax->transform().localEulerAngles().x;
    if (SceneObject* parent = parallax->m_CameraParent.Get()) tiltY = parent->transform().localEulerAngles().y;
  }
  // Angles come back in 0..360: small tilts either way read as -3..3.
  auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
  status["tilt"] = {signedAngle(tiltX), signedAngle(tiltY)};
}

}  // namespace

void AttachPageStatus(FrameStats& stats, KeyValueStore& store, std::function<bool()> away) {
  g_stats = &stats;
  g_store = &store;
  g_away = std::move(away);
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
  // For the page's tests: game time (it stands still while paused), the pause screen, whether
  // haptic pulses are on (the vibration setting), the pointer as the game sees it (screen pixels
  // from the lower-left corner), the runner's sideways place and the parallax camera's tilt in
  // degrees (about x, and its parent's about y).
  status["gameTime"] = Time::SinceStart();
  status["pauseScreen"] = PauseScreen::Shown();
  status["haptics"] = Haptics::IsOn();
  const Vec2 pointer = Pointer::Position();
  status["pointer"] = {{"held", Pointer::IsHeld()}, {"x", pointer.x}, {"y", pointer.y}};
  AddPlaces(status);
  text = status.dump();
  return text.c_str();
}

// The centre of the shown interface element called `name` as a JSON text {"x":..,"y":..} in
// screen pixels from the lower-left corner (the page's tests tap the real buttons there); an
// empty text when none is shown.
EMSCRIPTEN_KEEPALIVE const char* cashlane_element_center(const char* name) {
  static std::string text;
  text.clear();
  Engine* engine = Engine::CurrentOrNull();
  if (!engine || !name) return text.c_str();
  SceneObject* element = nullptr;
  engine->ForEachScene([&element, name](const Scene& scene) {
    if (!element) element = scene.Find(name);
  });
  RectTransform* rect = element && element->activeInHierarchy() ? element->GetComponent<RectTransform>() : nullptr;
  if (!rect) return text.c_str();
  const Vec2 centre = Canvas::CanvasToScreen(rect->WorldRect().center());
  text = nlohmann::json{{"x", centre.x}, {"y", centre.y}}.dump();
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
