// WindowedGame: the game in a window: window and renderer start-up, the window's and the input's
// events, the pause, and one frame of the game (RunFrame) that any host drives: the frame loop on
// the desktop or on the browser's animation frames, tests. Only built with the renderer.
#pragma once

#if CASHLANE_HAS_RENDER

#include <memory>
#include <string>

#include "app/bot.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/run_recorder.h"
#include "content/game_environment.h"
#include "platform/core/core.h"
#include "platform/input/key_steering.h"
#include "platform/render/controls_translator.h"
#include "platform/render/game_controllers.h"
#include "platform/render/pointer_translator.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer.h"
#include "platform/render/window_state.h"
#if CASHLANE_HAS_SOUND
#include "platform/audio/mixer_output.h"
#endif

class KeyValueStore;

class WindowedGame {
 public:
  // `replay`: the game of a recording, which also gives the store and the surroundings.
  bool Start(const Options& options, KeyValueStore& store, const render::WindowConfig& config, std::string& error,
             ReplayDriver* replay = nullptr);
  ~WindowedGame();

  // True while there is nothing to run or draw, so that the host waits for input instead of
  // running frames: while the window is away (minimised, hidden, unfocused), and on the pause
  // screen (with no ad over it) once it is drawn and until input comes. Game time stands still
  // there, so only input can change the picture.
  bool idle() const;
  // True while the window is away (minimised, hidden, unfocused): the game is paused and silent.
  bool away() const { return state_.paused(); }
  // Waits up to `ms` for an event, then handles the pending ones; false once the window has been
  // closed.
  bool WaitForInput(int ms);
  // One frame of the game, drawn, not presented: on the wall clock minus the pauses, and without
  // time under the pause screen (an ad over it keeps its real time, or its countdown could never
  // end).
  void RunFrame();

  // One game frame of `delta` seconds: the bot's move, the keys' finger, the engine's frame
  // (which draws in its draw phase). No events are handled and nothing is presented.
  void Frame(double delta);
  // A frame of a replay: the recording has made its calls already.
  void ReplayFrame(double delta) { engine_->Frame(delta); }
  // The scripted player leaves the game to the person at the window; a finger it held lets go.
  void StopBot();
  // Handles the pending window and input events; false once the window has been closed.
  bool PollEvents();
  // Draws the current state without advancing the game.
  void Draw();

  Engine& engine() { return *engine_; }
  render::RenderWindow& window() { return window_; }

 private:
  // The wall clock, minus the time spent paused: the first frame after a pause is one nominal
  // frame long instead of the whole pause.
  class PausableClock final : public FrameClock {
   public:
    double NextDelta() override { return clock_.NextDelta(); }
    void Restart() { clock_ = WallClock(); }

   private:
    WallClock clock_;
  };

  bool Handle(const SDL_Event& event);
  bool HandleDuringReplay(const SDL_Event& event);
  bool HandleTyping(const SDL_Event& event);
  void ToggleQaConsole();
  void TogglePauseScreen();
  void PauseChanged(bool paused);
  void StartSound();
  void Resized();
  static void Feed(const render::PointerChange& change);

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
  bool inputSinceFrame_ = false;  // an event that may change the picture came since the last frame
  bool lastFrameStill_ = false;   // the last frame ran on the pause screen, without time
};

#endif
