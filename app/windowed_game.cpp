// WindowedGame: start-up, events, the pause and the idle pass.
#include "app/windowed_game.h"

#if CASHLANE_HAS_RENDER

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/run_environment.h"
#include "content/main_scene.h"
#include "content/pause_screen.h"
#include "game/qa_console.h"
#include "platform/audio/sound.h"
#include "platform/input/pointer.h"
#include "platform/input/ui_event_system.h"
#include "platform/log/log.h"
#include "platform/render/draw_system.h"
#include "platform/ui/canvas.h"
#include "ui/pause_screen.h"

namespace {

// Shows or hides the QA console (docs/command-line.md: QA console).
constexpr SDL_Keycode kQaConsoleKey = SDLK_F10;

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

}  // namespace

bool WindowedGame::Start(const Options& options, KeyValueStore& store, const render::WindowConfig& config,
                         std::string& error, ReplayDriver* replay) {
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

WindowedGame::~WindowedGame() {
  if (recorder_) recorder_->Finish();
}

bool WindowedGame::idle() const {
  if (state_.paused()) return true;
  return PauseScreen::Shown() && !engine_->gameHeld() && lastFrameStill_ && !inputSinceFrame_;
}

bool WindowedGame::WaitForInput(int ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms) && !Handle(event)) return false;
  return PollEvents();
}

void WindowedGame::StopBot() {
  if (!bot_) return;
  bot_.reset();
  if (Pointer::IsHeld()) Pointer::Release();
}

void WindowedGame::RunFrame() {
  const bool still = PauseScreen::Shown() && !engine_->gameHeld();
  inputSinceFrame_ = false;
  lastFrameStill_ = still;
  const double delta = clock_.NextDelta();  // taken under the pause screen too, so it stays current
  Frame(still ? 0.0 : delta);
}

void WindowedGame::Frame(double delta) {
  if (bot_) bot_->BeforeFrame();
  steering_.SetPointerBusy(pointer_.held());
  steering_.Frame(static_cast<float>(delta));
  controllers_.FeedGyroscope();
  if (recorder_) recorder_->BeforeFrame(delta);
  engine_->Frame(delta);
  if (recorder_) recorder_->AfterFrame();
}

bool WindowedGame::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!Handle(event)) return false;
  }
  return true;
}

void WindowedGame::Draw() {
  const Vec2 size = window_.drawableSize();
  renderer_.DrawFrame(*engine_, static_cast<int>(size.x), static_cast<int>(size.y));
}

bool WindowedGame::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return false;
  if (replay_) return HandleDuringReplay(event);
  // A mouse moved with no button held changes nothing; everything else may change the picture.
  if (event.type != SDL_MOUSEMOTION || pointer_.held()) inputSinceFrame_ = true;
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE: return false;
      case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
      case SDL_WINDOWEVENT_EXPOSED:
        // While the window is away no frame runs; the picture is drawn again as it was.
        if (state_.paused()) {
          Draw();
          window_.Swap();
        }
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
bool WindowedGame::HandleDuringReplay(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return true;
  if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) pointer_.SetWindowSize(window_.windowSize(), window_.drawableSize());
  return true;
}

// While a text field has the typing focus, typed text and backspace go to it, and the other
// keys that type (letters, arrows) do not steer; Enter, Tab and Escape keep their meaning.
bool WindowedGame::HandleTyping(const SDL_Event& event) {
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
void WindowedGame::ToggleQaConsole() {
  if (QAConsole* console = QAConsole::Find()) {
    if (recorder_) recorder_->Action(RecordedKind::QaConsole);
    console->SetRevealed(!console->revealed());
    Log::Info(std::string("QA console ") + (console->revealed() ? "shown" : "hidden"));
  }
}

// Escape or the controller's start button: the pause screen, or back from it.
void WindowedGame::TogglePauseScreen() {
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

void WindowedGame::PauseChanged(bool paused) {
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
void WindowedGame::StartSound() {
#if CASHLANE_HAS_SOUND
  std::string error;
  if (sound_.Open(error)) return;
  Log::Info("sound: no audio device (" + error + "); the game runs silently");
#else
  Log::Info("sound: built without SDL2_mixer; the game runs silently");
#endif
}

void WindowedGame::Resized() {
  const Vec2 drawable = window_.drawableSize();
  Canvas::SetScreenSize(drawable);
  pointer_.SetWindowSize(window_.windowSize(), drawable);
}

void WindowedGame::Feed(const render::PointerChange& change) {
  switch (change.kind) {
    case render::PointerChange::Kind::Press: Pointer::Press(change.position); break;
    case render::PointerChange::Kind::Move: Pointer::MoveTo(change.position); break;
    case render::PointerChange::Kind::Release: Pointer::Release(); break;
  }
}

#endif
