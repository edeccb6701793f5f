// RunRecorder: --record FILE. Writes the header (seed, settings, the store as the run found it),
// then every input call made from outside the game between frames (by the window, a bot or a
// test, caught at the UI event system's tap), the window keys that act on the game directly,
// each frame step and window size that changes, how each reachability request ended, a
// checkpoint every RunRecording::kCheckEvery frames, and at the end the run's digest. Lines are flushed as
// they are written, so a run that is killed leaves a recording without its end line.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/run_digest.h"
#include "app/run_recording.h"

class Engine;
class KeyValueStore;

class RunRecorder {
 public:
  // Creates `options.recordPath` (replacing it) and writes the header; attaches to `engine`.
  // Null with `error` set to one line when the file cannot be written.
  static std::unique_ptr<RunRecorder> Start(const Options& options, const KeyValueStore& store, Engine& engine,
                                            std::string& error);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // A window key that acts on the game directly (pause screen, back, QA console key).
  void Action(RecordedKind kind);
  // Before each engine frame, with the step it will run; calls made from here to AfterFrame
  // come from the game itself and are not recorded.
  void BeforeFrame(double delta);
  void AfterFrame();
  // Writes the end line and prints the digest line; returns the digest.
  RunDigest::Final Finish();

 private:
  RunRecorder(std::FILE* file, const Options& options, const KeyValueStore& store, Engine& engine);
  void Write(const std::string& line);
  uint64_t NextFrame() const;

  std::FILE* file_;
  std::string path_;
  const KeyValueStore& store_;
  Engine& engine_;
  std::string eventsPath_;
  uint64_t eventsFrom_ = 0;
  RunDigest digest_;
  bool capturing_ = true;
  bool finished_ = false;
  bool writeFailed_ = false;
  double lastDelta_ = -1;
  Vec2 lastScreen_;
};

// The line both a recorded run and its replay print at the end.
void PrintDigest(const char* who, const RunDigest::Final& digest);
