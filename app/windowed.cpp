// The windowed game's hosts: the run that the frame loop drives (on the desktop or in the
// browser), the windowed replay and the screenshot mode.
#include "app/windowed.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_stats.h"
#include "app/headless.h"
#include "app/level_tally.h"
#include "app/page_save.h"
#include "app/page_status.h"
#include "app/replay.h"
#include "app/windowed_game.h"
#include "platform/core/core.h"
#include "platform/log/log.h"

#if CASHLANE_HAS_RENDER
#include "platform/render/frame_loop.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/png_file.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

int Fail(const std::string& message) {
  std::fprintf(stderr, "cashlane: %s\n", message.c_str());
  return 1;
}

// The windowed game as the frame loop drives it, on the desktop and in the browser alike: one
// frame per call, the levels of the run printed as a headless run prints them (with --levels the
// bot stops after that many and the game goes on for the player, saving as ever), and the
// figures of its frames for the page's status.
class WindowedRun final : public render::FrameLoopHost {
 public:
  explicit WindowedRun(const Options& options) : options_(options), started_(SteadyClock::now()) {}

  bool Start(KeyValueStore& store, std::string& error) {
    TakeSaveKeptAtClose(store);
    render::WindowConfig config;
    config.width = options_.windowWidth;
    config.height = options_.windowHeight;
    if (!game_.Start(options_, store, config, error)) return false;
    AttachPageStatus(stats_, store, [this] { return game_.away(); });
    return true;
  }

  bool HandleEvents() override { return game_.PollEvents(); }
  // Also while the pause screen stands drawn with no input since: the loop then waits for input.
  bool Paused() const override { return game_.idle(); }
  bool WaitForEvents(int ms) override { return game_.WaitForInput(ms); }

  bool Frame() override {
    if (options_.frames >= 0 && stats_.frames >= options_.frames) return false;
    const auto begin = SteadyClock::now();
    game_.RunFrame();
    stats_.AddFrame(std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count());
    game_.window().Swap();
    if (stats_.frames == 1) {
      const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started_).count();
      Log::Info("render: first frame presented after " + std::to_string(static_cast<int>(ms)) + " ms on " +
                game_.window().glVersion());
      NoteFirstFrame();
    }
    tally_.AfterFrame();
    if (!levelsDone_ && options_.levels >= 0 && tally_.finished() >= options_.levels) {
      levelsDone_ = true;
      tally_.PrintSummary();
      game_.StopBot();
    }
    return !game_.engine().quitRequested();
  }

  // The game's own work per frame, for comparing targets: the engine's frame with the drawing
  // commands it gives, without the swap and the wait for the display.
  void Stopped() override {
    char line[128];
    std::snprintf(line, sizeof line, "render: frame work median %.2f ms over %lld frames", stats_.MedianWorkMs(),
                  static_cast<long long>(stats_.frames));
    Log::Info(line);
  }

 private:
  const Options options_;
  const SteadyClock::time_point started_;
  WindowedGame game_;
  LevelTally tally_;
  bool levelsDone_ = false;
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
  config.width = options.windowWidth;
  config.height = options.windowHeight;
  config.vsync = false;  // screenshots run as fast as they can
  std::string error;
  if (!game.Start(options, store, config, error)) return Fail(error);

  // With --levels the picture shows the level that follows that many finished ones, before its
  // run: the scripted player stops once they are finished, and the level has half a second to
  // come in. The frame budget is then --frames, else five minutes of game time per level.
  constexpr int kSettleFrames = 30;
  const bool byLevels = options.levels >= 0;
  const int frames = options.frames >= 0 ? options.frames
                     : byLevels          ? options.levels * 5 * 60 * 60 + 600
                                         : 60;
  FixedClock clock;
  LevelTally tally;
  int ran = 0, settle = -1;  // settle: frames left before the picture once the levels are done
  while (byLevels ? settle != 0 : ran < frames) {
    if (ran == frames) {
      return Fail("only " + std::to_string(tally.finished()) + " of " + std::to_string(options.levels) +
                  " levels were finished within " + std::to_string(frames) + " frames");
    }
    if (ran > 0) game.window().Swap();  // the last frame is read before its swap
    if (!game.PollEvents()) return Fail("the window was closed before the screenshot was taken");
    game.Frame(clock.NextDelta());
    ++ran;
    if (byLevels && settle > 0) {
      --settle;
    } else if (byLevels) {
      tally.AfterFrame();
      if (tally.finished() >= options.levels) {
        game.StopBot();
        settle = kSettleFrames;
      }
    }
  }
  if (ran == 0) game.Draw();  // nothing ran: the scene as built

  int width = 0, height = 0;
  const std::vector<uint8_t> pixels = game.window().ReadBackBuffer(width, height);
  if (!render::WritePng(options.screenshot, pixels, width, height, error)) return Fail(error);
  game.window().Swap();
  std::printf("screenshot: %s, %dx%d, after %d frames\n", options.screenshot.c_str(), width, height, ran);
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
