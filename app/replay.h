// Replay: --replay FILE runs the game of a recording again, from its header (seed, settings, the
// store as the recorded run found it) and its lines, frame by frame: the recorded input calls
// before their frame, the recorded frame steps, the recorded ends of reachability requests. The
// recorded checkpoints are compared as the frames run: the first one that differs stops the
// replay with one line saying the recording no longer matches this game. At the end it prints
// the digest line and whether it is the recording's.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "app/run_digest.h"
#include "app/run_recording.h"
#include "content/game_environment.h"
#include "platform/store/memory_store.h"

class Engine;

// Reads the recording and plays it; the headless and the windowed loop share it.
class ReplayDriver {
 public:
  // Null with `error` set to one line when the file cannot be read or is not a whole recording.
  // Opens no file but the recording, so that a refused one leaves nothing made behind.
  static std::unique_ptr<ReplayDriver> Load(const Options& options, std::string& error);

  // The game's surroundings as recorded; the store starts as the recorded run found it.
  GameEnvironment& env() { return env_; }
  KeyValueStore& store() { return store_; }
  const RunRecording& recording() const { return recording_; }
  // Attaches to the engine before the main scene is loaded.
  void Attach(Engine& engine);

  // Whether frames remain.
  bool More() const;
  // Makes the recorded calls for the next frame and returns its step.
  double BeforeFrame();
  // Compares the checkpoint of the frame just run; false (and the one line printed) when it
  // differs from the recorded one.
  bool AfterFrame();
  // Prints the digest line and the verdict; returns the exit code (0 the same run, 1 not).
  int Finish();

 private:
  ReplayDriver() = default;
  void Perform(const RecordedEvent& e);

  RunRecording recording_;
  std::string name_;
  MemoryStore store_;
  GameEnvironment env_;
  Engine* engine_ = nullptr;
  RunDigest digest_;
  std::string eventsPath_;
  uint64_t eventsFrom_ = 0;
  size_t nextEvent_ = 0, nextCheck_ = 0;
  double delta_ = 1.0 / 60.0;
};

// A fresh events file in the temporary folder, for a replay not given --events.
std::string ReplayEventsPath();

// Plays a loaded recording headless; returns the exit code (0 the same run, 1 not).
int RunReplay(std::unique_ptr<ReplayDriver> driver);
