// Windowed benchmarks (need a display; under Xvfb: xvfb-run -a -s "-screen 0 1280x1440x24"):
// one frame of the game at 720 x 1280 (engine frame, drawing, swap), its draw calls and heap
// allocations, many primitives, many particles, and the time from opening the window to the
// first presented frame.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#if CASHLANE_HAS_RENDER
#include "content/main_scene.h"
#include "platform/camera/camera.h"
#include "platform/core/core.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/world_look.h"
#include "platform/particles/particle_system.h"
#include "platform/input/pointer.h"
#include "platform/log/log.h"
#include "platform/render/draw_system.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer.h"
#include "platform/store/memory_store.h"
#include "platform/ui/canvas.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kWidth = 720, kHeight = 1280;

// The game as the windowed program starts it: window, renderer, engine, main scene.
struct Game {
  render::RenderWindow window;
  render::Renderer renderer;
  MemoryStore store;
  GameEnvironment env;
  std::unique_ptr<Engine> engine;
  long drawAllocations = 0;  // heap allocations inside the renderer's frames

  bool Start(std::string& error) {
    render::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.vsync = false;
    if (!window.Open(config, error) || !renderer.Init(render::RendererConfig{}, error)) return false;
    const Vec2 size = window.drawableSize();
    Canvas::SetScreenSize(size);
    engine = std::make_unique<Engine>();
    env.store = &store;
    env.settings.echoServer = "http://127.0.0.1:9/";  // a benchmark never sends a request off the machine
    const int main = engine->RegisterScene("Main", [this](Scene& scene) { BuildMainScene(scene, env); });
    engine->System<render::DrawSystem>().draw = [this, size] {
      const long before = AllocationCount();
      renderer.DrawFrame(*engine, static_cast<int>(size.x), static_cast<int>(size.y));
      drawAllocations += AllocationCount() - before;
    };
    engine->LoadScene(main);
    return true;
  }
  void Frame() {
    engine->Frame(1.0 / 60.0);
    window.Swap();
  }
};

bool HaveDisplay(benchmark::State& state) {
  std::string reason;
  if (render::RenderWindow::DisplayAvailable(reason)) return true;
  state.SkipWithError(("no display: " + reason).c_str());
  return false;
}

double Millis(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Frames of the running game: the run is started with a drag and steered side to side, as a
// player would. Counters: the median and slowest frame, draw calls and mesh instances, heap
// allocations per frame (all, in the drawing, in the median frame) and the share of frames that
// allocate at all: pickups spawn their bursts, a changed text is laid out again, and the GL
// driver compiles its first shader variants; a frame without such an event allocates nothing.
void BM_GameFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  Log::Quiet();
  Game game;
  std::string error;
  if (!game.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  game.Frame();
  Pointer::Press({kWidth / 2.0f, kHeight / 3.0f});
  game.Frame();
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(state.max_iterations));
  std::vector<long> frameAllocations;
  frameAllocations.reserve(static_cast<size_t>(state.max_iterations));
  int n = 0, mostDrawCalls = 0;
  long allocations = 0;
  game.drawAllocations = 0;
  for (auto _ : state) {
    const float x = kWidth / 2.0f + 150.0f * static_cast<float>(((n++ / 40) % 2) ? 1 : -1);
    Pointer::MoveTo({x, kHeight / 3.0f});
    const long before = AllocationCount();
    const auto start = SteadyClock::now();
    game.Frame();
    game.renderer.Finish();  // the frame is done when its pixels are
    frames.push_back(Millis(SteadyClock::now() - start));
    frameAllocations.push_back(AllocationCount() - before);
    allocations += frameAllocations.back();
    mostDrawCalls = std::max(mostDrawCalls, game.renderer.lastFrame().drawCalls);
  }
  std::sort(frames.begin(), frames.end());
  const auto allocating = std::count_if(frameAllocations.begin(), frameAllocations.end(), [](long a) { return a > 0; });
  std::sort(frameAllocations.begin(), frameAllocations.end());
  const render::FrameStats& last = game.renderer.lastFrame();
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["slowest_ms"] = frames.back();
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["most_draw_calls"] = mostDrawCalls;
  state.counters["scene_draw_calls"] = last.sceneDrawCalls;
  state.counters["world_ui_draw_calls"] = last.worldUiDrawCalls;
  state.counters["ui_draw_calls"] = last.uiDrawCalls;
  state.counters["mesh_instances"] = static_cast<double>(last.meshInstances);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
  state.counters["draw_allocs_per_frame"] =
      static_cast<double>(game.drawAllocations) / static_cast<double>(frames.size());
  state.counters["median_frame_allocs"] = static_cast<double>(frameAllocations[frameAllocations.size() / 2]);
  state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocating) / static_cast<double>(frames.size());
  Pointer::Release();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// Many identical primitives along a course (the cost of instancing): boxes and coins in
// rows, drawn from a camera behind them. Counters: draw calls and instances per frame.
void BM_ManyPrimitives(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  Log::Quiet();
  render::RenderWindow window;
  render::Renderer renderer;
  render::WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.vsync = false;
  std::string error;
  if (!window.Open(config, error) || !renderer.Init(render::RendererConfig{}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Canvas::SetScreenSize(window.drawableSize());
  Engine engine;
  Scene& scene = *engine.LoadScene(engine.RegisterScene("Course", [](Scene&) {}));
  SceneObject& camera = scene.CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  camera.transform().SetLocalPosition({0, 6, -8});
  camera.transform().LookAt({0, 0, 20});
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject& o = scene.CreateObject("Shape");
    o.transform().SetLocalPosition({static_cast<float>(i % 5) - 2.0f, 0.5f, static_cast<float>(i / 5)});
    o.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    o.AddComponentWith<MeshRenderer>([i](MeshRenderer& r) {
      r.mesh = i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Cylinder;
      r.material.color = i % 3 ? Color{0.3f, 0.85f, 0.35f, 1} : Color{0.95f, 0.75f, 0.2f, 1};
    });
  }
  const Vec2 size = window.drawableSize();
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    renderer.DrawFrame(engine, static_cast<int>(size.x), static_cast<int>(size.y));
    window.Swap();
    renderer.Finish();
  }
  state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
  state.counters["mesh_instances"] = static_cast<double>(renderer.lastFrame().meshInstances);
}
BENCHMARK(BM_ManyPrimitives)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(100);

// Bursts of particles over a course with the world look: `count` particles alive at a time in
// soft dots and one textured kind. Counters: draw calls (two for the particles) and particles.
void BM_ManyParticles(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  Log::Quiet();
  render::RenderWindow window;
  render::Renderer renderer;
  render::WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.vsync = false;
  std::string error;
  if (!window.Open(config, error) || !renderer.Init(render::RendererConfig{}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Canvas::SetScreenSize(window.drawableSize());
  Engine engine;
  Scene& scene = *engine.LoadScene(engine.RegisterScene("Course", [](Scene&) {}));
  scene.CreateObject("Look").AddComponent<WorldLook>();
  SceneObject& camera = scene.CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  camera.transform().SetLocalPosition({0, 6, -8});
  camera.transform().LookAt({0, 0, 10});
  const int count = static_cast<int>(state.range(0));
  constexpr int kSystems = 20;
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) {
    SceneObject& o = scene.CreateObject("Burst");
    o.transform().SetLocalPosition({static_cast<float>(i % 5) - 2.0f, 1, static_cast<float>(i / 5) * 4});
    systems.push_back(&o.AddComponentWith<ParticleSystem>([count, i](ParticleSystem& p) {
      p.burstCount = count / kSystems;
      p.lifetime = 1e6f;  // they stay, so every frame draws `count`
      p.gravity = Vec3::Zero();
      p.startSpeed = 0.5f;
      p.spread = 180;
      p.texture = i % 2 ? "circle" : "";
      p.startColor = Color{0.3f, 0.9f, 0.35f, 1};
    }));
  }
  const Vec2 size = window.drawableSize();
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    renderer.DrawFrame(engine, static_cast<int>(size.x), static_cast<int>(size.y));
    window.Swap();
    renderer.Finish();
  }
  state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
  state.counters["particles"] = static_cast<double>(renderer.lastFrame().particles);
}
BENCHMARK(BM_ManyParticles)->Arg(200)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(100);

// From nothing to the first frame on screen: window and context, renderer (shaders, meshes,
// fonts), engine and main scene, frames until one shows the level (the level is started a frame
// after the main scene), swap. Counter: the frames that took.
void BM_StartToFirstFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  Log::Quiet();
  int frames = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    auto game = std::make_unique<Game>();
    std::string error;
    if (!game->Start(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    frames = 0;
    do {
      game->Frame();
      ++frames;
    } while (game->renderer.lastFrame().meshInstances == 0 && frames < 10);
    game->renderer.Finish();
    state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

#else

namespace {
void BM_RendererNotBuilt(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("built without the renderer");
}
BENCHMARK(BM_RendererNotBuilt);
}  // namespace

#endif

BENCHMARK_MAIN();
