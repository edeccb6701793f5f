// Replay: reading a recording and running its frames.
#include "app/replay.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "app/run_recorder.h"
#include "content/main_scene.h"
#include "content/pause_screen.h"
#include "game/qa_console.h"
#include "platform/core/core.h"
#include "platform/files/input_file.h"
#include "platform/input/pointer.h"
#include "platform/log/log.h"
#include "platform/net/http_head.h"
#include "platform/ui/canvas.h"
#include "ui/pause_screen.h"

// Runs a recorded game again and judges whether it is the same run. Loading fills an in-memory
// store and the game's environment from the recording, and attaching sets up the engine before the
// main scene loads. Then BeforeFrame performs the events that are due and gives the step, the
// engine runs the frame, and AfterFrame compares the checkpoint if the recording has one there.
// Both read the engine's frame counter, so they belong right before and right after each frame.
// Finish turns the final digest into the exit code.
std::unique_ptr<ReplayDriver> ReplayDriver::Load(const Options& options, std::string& error) {
  const std::string& path = options.replayPath;
  const InputFile file = ReadInputFile(path, kMaxRecordingBytes);
  if (!file.ok()) {
    error = "cannot read the recording " + Log::OneLine(path) + ": " + file.problem;
    return nullptr;
  }
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<ReplayDriver> driver(new ReplayDriver());
  driver->name_ = Log::OneLine(path);
  if (!ReadRecording(file.text, driver->name_, driver->recording_, error)) return nullptr;
  const RunRecording& r = driver->recording_;
  for (const RecordedStoreEntry& e : r.store) {
    if (e.isText) driver->store_.SetText(e.key, e.text);
    else driver->store_.SetInt(e.key, e.integer);
  }
  GameEnvironment& env = driver->env_;
  // Points into the driver itself, so the driver has to outlive whatever uses this environment.
  env.store = &driver->store_;
  env.eventsPath = options.eventsPath;
  env.seed = r.seed;
  env.settings = r.settings;
  env.engineDateTime = true;  // a recorded run always takes its dates from the game clock
  env.qaConsole = r.qa;
  env.testCourse = r.testCourse;
  env.levels = options.levelList;  // the level files of this checkout (or --level-dir)
  driver->eventsPath_ = options.eventsPath;
  return driver;
}

void ReplayDriver::Attach(Engine& engine) {
  engine_ = &engine;
  // Measured before the scene loads, so that Finish can tell this run's events from those already
  // in the file.
  eventsFrom_ = RunDigest::FileSize(eventsPath_);
  Canvas::SetScreenSize(recording_.screen);
  engine.System<HttpSystem>().ReplayOutcomes();
  // Another build is only logged, not refused: the checkpoints decide whether the run still
  // matches.
  if (recording_.build != BuildIdentity()) {
    Log::Info("replay: recorded by build " + Log::OneLine(recording_.build) + ", this is build " + BuildIdentity());
  }
}

// With 300 recorded frames the last true comes at a count of 299; false before Attach.
bool ReplayDriver::More() const { return engine_ && engine_->frameCount() < recording_.end.frames; }

void ReplayDriver::Perform(const RecordedEvent& e) {
  switch (e.kind) {
    // The step holds for later frames until another Delta event; before the first one it is 1/60
    // s.
    case RecordedKind::Delta: delta_ = e.delta; break;
    case RecordedKind::Screen: Canvas::SetScreenSize(e.position); break;
    case RecordedKind::Press: Pointer::Press(e.position); break;
    case RecordedKind::Move: Pointer::MoveTo(e.position); break;
    case RecordedKind::Release: Pointer::Release(); break;
    case RecordedKind::Submit: Pointer::Submit(); break;
    case RecordedKind::FocusNext: Pointer::FocusNext(); break;
    case RecordedKind::FocusPrevious: Pointer::FocusPrevious(); break;
    case RecordedKind::Text: Pointer::TypeText(e.text); break;
    case RecordedKind::Backspace: Pointer::Backspace(); break;
    case RecordedKind::PauseScreen:
      if (!PauseScreen::Shown()) ShowPauseScreen(engine_->activeScene());
      break;
    case RecordedKind::Continue:
      if (PauseScreen::Instance) PauseScreen::Instance->Continue();
      break;
    case RecordedKind::QaConsole:
      // The event carries no state, it only flips the console, so the result depends on every
      // earlier flip.
      if (QAConsole* console = QAConsole::Find()) console->SetRevealed(!console->revealed());
      break;
    case RecordedKind::Http:
      engine_->System<HttpSystem>().GiveOutcome(
          HttpSystem::Outcome{e.request, e.transportOk, e.responseCode, e.text});
      break;
  }
}

double ReplayDriver::BeforeFrame() {
  // The counter holds finished frames: at 0 the events marked 1 or lower are performed, ahead of
  // frame 1.
  const uint64_t frame = engine_->frameCount() + 1;
  const std::vector<RecordedEvent>& events = recording_.events;
  while (nextEvent_ < events.size() && events[nextEvent_].frame <= frame) Perform(events[nextEvent_++]);
  return delta_;
}

bool ReplayDriver::AfterFrame() {
  // The frame just run is already counted, so this is the same number BeforeFrame used.
  const uint64_t frame = engine_->frameCount();
  digest_.AfterFrame(frame);
  const std::vector<RecordedCheck>& checks = recording_.checks;
  while (nextCheck_ < checks.size() && checks[nextCheck_].frame < frame) ++nextCheck_;
  // With checkpoints at 60 and 120, frame 61 skips past 60, finds 120 and passes without a
  // comparison.
  if (nextCheck_ == checks.size() || checks[nextCheck_].frame != frame) return true;
  if (digest_.Checkpoint(frame, store_) == checks[nextCheck_].digest) return true;
  std::printf("replay: the recording no longer matches this game: the state after frame %llu differs "
              "(recorded by build %s, this is build %s)\n",
              static_cast<unsigned long long>(frame), Log::OneLine(recording_.build).c_str(), BuildIdentity());
  std::fflush(stdout);
  return false;
}

int ReplayDriver::Finish() {
  const RunDigest::Final d = digest_.Finish(store_, eventsPath_, eventsFrom_);
  PrintDigest("replay", d);
  const RecordedEnd& end = recording_.end;
  // The combined digest alone gives the verdict; the separate ones below just name what differs.
  if (d.digest == end.digest) {
    std::printf("replay: the same run as the recording (%llu frames)\n", static_cast<unsigned long long>(end.frames));
    return 0;
  }
  std::string parts;
  if (d.save != end.save) parts += " save";
  if (d.events != end.events) parts += " events";
  if (d.path != end.path) parts += " path";
  std::printf("replay: the run ends differently from the recording (differs:%s)\n", parts.c_str());
  return 1;
}

std::string ReplayEventsPath() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  // The process id keeps replays running side by side from sharing a file.
  const std::filesystem::path path =
      (ec ? std::filesystem::path("/tmp") : folder) / ("cashlane-replay-" + std::to_string(getpid()) + ".jsonl");
  // Clears a leftover from an earlier process with the same id; a missing file is no error.
  std::filesystem::remove(path, ec);
  return path.string();
}

int RunReplay(std::unique_ptr<ReplayDriver> driver) {
  Log::Info("sound: headless run, effects are silent");
  Engine engine;
  driver->Attach(engine);
  // The capture by reference holds because the parameter `driver` is destroyed after the local
  // engine.
  const int mainScene = engine.RegisterScene("Main", [&driver](Scene& scene) { BuildMainScene(scene, driver->env()); });
  engine.LoadScene(mainScene);
  while (driver->More()) {
    engine.Frame(driver->BeforeFrame());
    // Stops at the first mismatch without Finish, so no digest line follows.
    if (!driver->AfterFrame()) return 1;
  }
  return driver->Finish();
}
