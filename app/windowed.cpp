// The windowed game: window and renderer start-up, the game's frame (events, one engine frame,
// swap) as the frame loop drives it on the desktop or in the browser, pause while minimised,
// unfocused or hidden, and the screenshot mode.
#include "app/windowed.h"


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/bot.h"
#include "app/frame_stats.h"
#include "app/headless.h"
#include "app/level_tally.h"
#include "app/page_status.h"
#include "app/replay.h"
#include "app/run_environment.h"
#include "app/run_recorder.h"
#include "content/main_scene.h"
#include "content/pause_screen.h"
#include "game/qa_console.h"
#include "platform/audio/sound.h"
#include "platform/core/core.h"
#include "platform/input/key_steering.h"
#include "platform/input/pointer.h"
#include "platform/input/ui_event_system.h"
#include "platform/log/log.h"

#if CASHLANE_HAS_RENDER
#include "platform/render/controls_translator.h"
#include "platform/render/draw_system.h"
#include "platform/render/frame_loop.h"
#include "platform/render/game_controllers.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/pointer_translator.h"
#include "platform/render/png_file.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer.h"
#include "platform/render/window_state.h"
#include "platform/ui/canvas.h"
#include "ui/pause_screen.h"
#if CASHLANE_HAS_SOUND
#include "platform/audio/mixer_output.h"
#endif

namespace {

using SteadyClock = std::chrono::steady_clock;

// Shows or hides the QA console (README: Command line).
constexpr SDL_Keycode kQaConsoleKey = SDLK_F10;

// The wall clock, minus the time spent paused: the first frame after a pause is one nominal
// frame long instead of the whole pause.
class PausableClock final : public FrameClock {
 public:
  double NextDelta() override { return clock_.NextDelta(); }
  void Restart() { clock_ = WallClock(); }

 private:
  WallClock clock_;
};

// Folders of our PNG sprites and textures: the content folder of the source tree the program
// was built in (build folders sit inside it), then one in the working directory.
std::vector<std::string> AssetFolders() {
  std::vector<std::string> folders;
  std::vector<std::string> candidates;
  if (char* base = SDL_GetBasePath()) {
    candidates.push_back(std::string(base) + "../../content/images");
    SDL_free(base);
  }
  candidates.emplace_back("content/images");
  for (const std::string& folder : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) folders.push_back(folder);
  }
  return folders;
}

class WindowedGame {
 public:
  // `replay`: the game of a recording, which also gives the store and the surroundings.
  bool Start(const Options& options, KeyValueStore& store, const render::WindowConfig& config, std::string& error,
             ReplayDriver* replay = nullptr) {
    replay_ = replay;
    if (!window_.Open(config, error)) return false;
    render::RendererConfig rendererConfig;
    rendererConfig.assetFolders = AssetFolders();
    // Another font folder (for a system without the DejaVu fonts in the usual place).
    if (const char* fonts = std::getenv("CASHLANE_FONT_DIR"); fonts && *fonts) rendererConfig.fontFolder = fonts;
    if (!renderer_.Init(rendererConfig, error)) {
      error = "the renderer cannot start: " + error;
      return false;
    }
    Resized();
    StartSound();
    controllers_.Start();
    SDL_StartTextInput();  // typed text arrives as text events, for the text fields
    engine_ = std::make_unique<Engine>();
    env_ = RunEnvironment(options, store);
    env_.engineDateTime = !options.screenshot.empty();  // screenshots are the same every time
    if (replay_) {
      env_ = replay_->env();
      replay_->Attach(*engine_);
    } else if (!options.recordPath.empty()) {
      env_.engineDateTime = true;  // so that a replay has the same dates
      recorder_ = RunRecorder::Start(options, store, *engine_, error);
      if (!recorder_) return false;
    }
    const int mainScene = engine_->RegisterScene("Main", [this](Scene& scene) { BuildMainScene(scene, env_); });
    engine_->System<render::DrawSystem>().draw = [this] { Draw(); };
    engine_->LoadScene(mainScene);
    if (!options.bot.empty()) {
      bot_ = MakeBot(options.bot, error, options.seed);
      if (!bot_) return false;
    }
    return true;
  }

  ~WindowedGame() {
    if (recorder_) recorder_->Finish();
  }

  // One game frame: the bot's move, the engine's frame (which draws in its draw phase).
  void Frame(double delta) {
    if (bot_) bot_->BeforeFrame();
    steering_.SetPointerBusy(pointer_.held());
    steering_.Frame(static_cast<float>(delta));
    controllers_.FeedGyroscope();
    if (recorder_) recorder_->BeforeFrame(delta);
    engine_->Frame(delta);
    if (recorder_) recorder_->AfterFrame();
  }
  // A frame of a replay: the recording has made its calls already.
  void ReplayFrame(double delta) { engine_->Frame(delta); }

  Engine& engine() { return *engine_; }
  render::RenderWindow& window() { return window_; }
  bool paused() const { return state_.paused(); }

  // Handles the pending window and input events; false once the window has been closed.
  bool PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!Handle(event)) return false;
    }
    return true;
  }
  // Waits for an event while paused, up to `ms`; false once the window has been closed.
  bool WaitEvent(int ms) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms) && !Handle(event)) return false;
    return PollEvents();
  }

  // Draws the current state again without advancing the game (window exposed while paused).
  void Redraw() {
    Draw();
    window_.Swap();
  }
  void Draw() {
    const Vec2 size = window_.drawableSize();
    renderer_.DrawFrame(*engine_, static_cast<int>(size.x), static_cast<int>(size.y));
  }
  double NextDelta() { return clock_.NextDelta(); }

 private:
  bool Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (replay_) return HandleDuringReplay(event);
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (state_.paused()) Redraw();
          break;
        default: break;
      }
      const render::WindowState::Change change = state_.Handle(event);
      if (change != render::WindowState::Change::None) PauseChanged(change == render::WindowState::Change::Paused);
      return true;
    }
    controllers_.Handle(event);
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == kQaConsoleKey && !event.key.repeat) {
      ToggleQaConsole();
      return true;
    }
    if (HandleTyping(event)) return true;
    const render::ControlsTranslator::Action action = controls_.Translate(event);
    // Focus keys in use: the focused button gets its frame (a pointer press hides it again).
    if (action != render::ControlsTranslator::Action::None && action != render::ControlsTranslator::Action::Steering) {
      engine_->System<UiEventSystem>().ShowFocus(true);
    }
    switch (action) {
      case render::ControlsTranslator::Action::Submit: Pointer::Submit(); break;
      case render::ControlsTranslator::Action::FocusNext: Pointer::FocusNext(); break;
      case render::ControlsTranslator::Action::FocusPrevious: Pointer::FocusPrevious(); break;
      case render::ControlsTranslator::Action::Pause: TogglePauseScreen(); break;
      case render::ControlsTranslator::Action::Steering:
      case render::ControlsTranslator::Action::None: break;
    }
    if (auto change = pointer_.Translate(event)) {
      // The mouse or a finger takes over from the keys: the key finger lets go first, so the
      // new press does not read as one long drag from where the key finger was.
      if (change->kind == render::PointerChange::Kind::Press) steering_.Cancel();
      Feed(*change);
    }
    return true;
  }

  // A replay takes no input and does not pause: the window only closes, and draws when exposed.
  bool HandleDuringReplay(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return true;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) pointer_.SetWindowSize(window_.windowSize(), window_.drawableSize());
    return true;
  }

  // While a text field has the typing focus, typed text and backspace go to it, and the other
  // keys that type (letters, arrows) do not steer; Enter, Tab and Escape keep their meaning.
  bool HandleTyping(const SDL_Event& event) {
    if (!engine_->System<UiEventSystem>().TypingField()) return false;
    if (event.type == SDL_TEXTINPUT) {
      Pointer::TypeText(event.text.text);
      return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
      case SDLK_BACKSPACE: Pointer::Backspace(); return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_TAB:
      case SDLK_ESCAPE: return false;
      default: return true;
    }
  }

  // The QA console key: shows or hides the console's button.
  void ToggleQaConsole() {
    if (QAConsole* console = QAConsole::Find()) {
      if (recorder_) recorder_->Action(RecordedKind::QaConsole);
      console->SetRevealed(!console->revealed());
      Log::Info(std::string("QA console ") + (console->revealed() ? "shown" : "hidden"));
    }
  }

  // Escape or the controller's start button: the pause screen, or back from it.
  void TogglePauseScreen() {
    if (PauseScreen::Shown()) {
      if (recorder_) recorder_->Action(RecordedKind::Continue);
      PauseScreen::Instance->Continue();
      return;
    }
    steering_.Cancel();
    if (auto release = pointer_.Cancel()) Feed(*release);
    if (recorder_) recorder_->Action(RecordedKind::PauseScreen);
    ShowPauseScreen(engine_->activeScene());
    Log::Info("game paused by the player");
  }

  void PauseChanged(bool paused) {
    Sound::SetFocusMuted(paused);
    if (paused) {
      controls_.Reset();
      // A finger or button held when the window goes away is let go, so the runner stops.
      if (auto release = pointer_.Cancel()) Feed(*release);
      Log::Info("game paused (window minimised or not focused)");
    } else {
      clock_.Restart();
      // Back in the window: the game waits on the pause screen until the player taps.
      if (recorder_ && !PauseScreen::Shown()) recorder_->Action(RecordedKind::PauseScreen);
      ShowPauseScreen(engine_->activeScene());
      Log::Info("game resumed behind the pause screen");
    }
  }

  // Without an audio device the game runs on silently; one line says why.
  void StartSound() {
#if CASHLANE_HAS_SOUND
    std::string error;
    if (sound_.Open(error)) return;
    Log::Info("sound: no audio device (" + error + "); the game runs silently");
#else
    Log::Info("sound: built without SDL2_mixer; the game runs silently");
#endif
  }

  void Resized() {
    const Vec2 drawable = window_.drawableSize();
    Canvas::SetScreenSize(drawable);
    pointer_.SetWindowSize(window_.windowSize(), drawable);
  }

  static void Feed(const render::PointerChange& change) {
    switch (change.kind) {
      case render::PointerChange::Kind::Press: Pointer::Press(change.position); break;
      case render::PointerChange::Kind::Move: Pointer::MoveTo(change.position); break;
      case render::PointerChange::Kind::Release: Pointer::Release(); break;
    }
  }

  // Declared in this order so that the engine goes first, then the GL resources, then the window.
  render::RenderWindow window_;
#if CASHLANE_HAS_SOUND
  audio::MixerOutput sound_;
#endif
  render::Renderer renderer_;
  render::PointerTranslator pointer_;
  KeySteering steering_;
  render::ControlsTranslator controls_{steering_};
  render::GameControllers controllers_;
  GameEnvironment env_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Bot> bot_;
  std::unique_ptr<RunRecorder> recorder_;
  ReplayDriver* replay_ = nullptr;
  render::WindowState state_;
  PausableClock clock_;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "cashlane: %s\n", message.c_str());
  return 1;
}

// The windowed game as the frame loop drives it, on the desktop and in the browser alike: one
// frame per call, the levels of the run printed as a headless run prints them (with --levels the
// game stops after that many), and the figures of its frames for the page's status.
class WindowedRun final : public render::FrameLoopHost {
 public:
  explicit WindowedRun(const Options& options) : options_(options), started_(SteadyClock::now()) {}

  bool Start(KeyValueStore& store, std::string& error) {
    if (!game_.Start(options_, store, render::WindowConfig{}, error)) return false;
    AttachPageStatus(stats_, store);
    return true;
  }

  bool HandleEvents() override { return game_.PollEvents(); }
  bool Paused() const override { return game_.paused(); }
  bool WaitForEvents(int ms) override { return game_.WaitEvent(ms); }

  bool Frame() override {
    if (options_.frames >= 0 && stats_.frames >= options_.frames) return false;
    const auto begin = SteadyClock::now();
    const double delta = game_.NextDelta();
    // Under the pause screen time stands still; an ad over it keeps its real time, or its
    // countdown could never end and the pause screen below it never be reached.
    game_.Frame(PauseScreen::Shown() && !game_.engine().gameHeld() ? 0.0 : delta);
    stats_.AddFrame(std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count());
    game_.window().Swap();
    if (stats_.frames == 1) {
      const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started_).count();
      Log::Info("render: first frame presented after " + std::to_string(static_cast<int>(ms)) + " ms on " +
                game_.window().glVersion());
      NoteFirstFrame();
    }
    tally_.AfterFrame();
    if (options_.levels >= 0 && tally_.finished() >= options_.levels) {
      tally_.PrintSummary();
      return false;
    }
    return !game_.engine().quitRequested();
  }

 private:
  const Options options_;
  const SteadyClock::time_point started_;
  WindowedGame game_;
  LevelTally tally_;
  FrameStats stats_;
};

}  // namespace

int RunWindowed(const Options& options, KeyValueStore& store) {
  std::string reason;
  if (!render::RenderWindow::DisplayAvailable(reason)) {
    std::fprintf(stderr, "cashlane: no display (%s); running the headless demo instead\n", reason.c_str());
    Options demo = options;
    if (demo.bot.empty()) demo.bot = "steer";
    return RunHeadless(demo, store);
  }
  auto run = std::make_unique<WindowedRun>(options);
  std::string error;
  if (!run->Start(store, error)) return Fail(error);
  render::RunFrameLoop(std::move(run));
  return 0;
}

int RunWindowedReplay(const Options& options, std::unique_ptr<ReplayDriver> driver) {
  std::string reason;
  if (!render::RenderWindow::DisplayAvailable(reason)) {
    std::fprintf(stderr, "cashlane: no display (%s); replaying headless instead\n", reason.c_str());
    return RunReplay(std::move(driver));
  }
  std::string error;
  // The window the recording was made in, so that the canvas sits on the screen as it did.
  render::WindowConfig config;
  config.width = static_cast<int>(driver->recording().screen.x);
  config.height = static_cast<int>(driver->recording().screen.y);
  WindowedGame game;
  if (!game.Start(options, driver->store(), config, error, driver.get())) return Fail(error);
  render::FramePacer pacer;
  pacer.Reset(SteadyClock::now());
  while (driver->More()) {
    if (!game.PollEvents()) return 0;
    game.ReplayFrame(driver->BeforeFrame());
    game.window().Swap();
    if (!driver->AfterFrame()) return 1;
    const auto wait = pacer.WaitAfterFrame(SteadyClock::now(), Time::TargetFrameRate());
    if (wait > SteadyClock::duration::zero()) std::this_thread::sleep_for(wait);
  }
  return driver->Finish();
}

int RunScreenshot(const Options& options, KeyValueStore& store) {
  std::string reason;
  if (!render::RenderWindow::DisplayAvailable(reason)) {
    return Fail("no display (" + reason + "); a screenshot needs one (try xvfb-run)");
  }
  WindowedGame game;
  render::WindowConfig config;
  config.vsync = false;  // screenshots run as fast as they can
  std::string error;
  if (!game.Start(options, store, config, error)) return Fail(error);

  FixedClock clock;
  const int frames = options.frames >= 0 ? options.frames : 60;
  for (int frame = 0; frame < frames; ++frame) {
    if (!game.PollEvents()) return Fail("the window was closed before the screenshot was taken");
    game.Frame(clock.NextDelta());
    if (frame + 1 < frames) game.window().Swap();
  }
  if (frames == 0) game.Draw();  // nothing ran: the scene as built

  int width = 0, height = 0;
  const std::vector<uint8_t> pixels = game.window().ReadBackBuffer(width, height);
  if (!render::WritePng(options.screenshot, pixels, width, height, error)) return Fail(error);
  game.window().Swap();
  std::printf("screenshot: %s, %dx%d, after %d frames\n", options.screenshot.c_str(), width, height, frames);
  return 0;
}

#else

int RunWindowed(const Options& options, KeyValueStore& store) {
  std::fprintf(stderr, "cashlane: built without the window; running the headless demo instead\n");
  Options demo = options;
  if (demo.bot.empty()) demo.bot = "steer";
  return RunHeadless(demo, store);
}

int RunWindowedReplay(const Options&, std::unique_ptr<ReplayDriver> driver) {
  std::fprintf(stderr, "cashlane: built without the window; replaying headless instead\n");
  return RunReplay(std::move(driver));
}

int RunScreenshot(const Options&, KeyValueStore&) {
  std::fprintf(stderr, "cashlane: built without the window; no screenshots\n");
  return 1;
}

#endif
