// RunReport: what a bot prints about the run it plays: every contact of the runner with its
// tag, the money meter once it has settled after a change, and the wealth status as it changes.
#pragma once

#include <string>

#include "gameplay/player.h"
#include "platform/core/object.h"

class RunReport {
 public:
  explicit RunReport(std::string prefix) : prefix_(std::move(prefix)) {}
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  // Call once per frame with the current runner (or null); follows a new runner when the level
  // changes.
  void Watch(Player* player);

 private:
  void Contact(const std::string& tag);

  std::string prefix_;
  Ref<Player> player_;
  EventToken contact_{};
  float meter_ = -1;         // last printed
  float lastSeen_ = -1;      // in the frame before
  int status_ = -1;
};

// The level's outcome for summaries: "won", "lost", "running", "not started" or "no level".
const char* LevelOutcome();
