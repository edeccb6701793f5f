// A journal of lifecycle moments for tests: components write what happened to them, the test
// compares the whole sequence. `Recorder` writes every hook and can run an action at a chosen one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  static Journal& Current();
};

// Records "<id>.<hook>" for the once-only hooks and "<id>.<hook>@<frame>" for the per-step ones.
// An action keyed by the same text runs right after that moment is recorded.
class Recorder : public Component {
 public:
  std::string id = "r";
  bool recordSteps = true;
  std::map<std::string, std::function<void(Recorder&)>> actions;

  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { NoteStep("physics"); }
  void OnFrame() override { NoteStep("frame"); }
  void OnLateFrame() override { NoteStep("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const std::string& what) { Run(id + "." + what, what); }
  void NoteStep(const std::string& what) {
    const std::string key = what + "@" + std::to_string(Time::FrameCount());
    if (recordSteps) Journal::Current().Add(id + "." + key);
    RunAction(key);
  }
  void Run(const std::string& line, const std::string& key) {
    Journal::Current().Add(line);
    RunAction(key);
  }
  void RunAction(const std::string& key) {
    auto it = actions.find(key);
    if (it != actions.end()) {
      auto action = it->second;  // the action may change the map
      action(*this);
    }
  }
};
