// RunDigest: fingerprints of a run, to tell whether a replay ran the same game as its recording:
// the runner's path (its position after every frame), the save document as stored, and the lines
// the run added to the events file. 64-bit FNV-1a, written as 16 hex digits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/object.h"

class KeyValueStore;
class Player;

class RunDigest {
 public:
  struct Final {
    std::string digest, save, events, path;
  };

  // Adds where the runner is after `frame` (nothing while there is no runner).
  void AfterFrame(uint64_t frame);
  // The state after `frame`: the stored save document and the path so far.
  std::string Checkpoint(uint64_t frame, const KeyValueStore& store) const;
  // Everything at the end: the save document, the events file from byte `eventsFrom` on (after
  // the analytics buffer has been sent), and the path.
  Final Finish(const KeyValueStore& store, const std::string& eventsPath, uint64_t eventsFrom) const;

  static constexpr uint64_t kOffset = 14695981039346656037ull;  // FNV-1a's starting value

  static std::string Hex(uint64_t value);
  // The size of the file at `path` (0 when there is none).
  static uint64_t FileSize(const std::string& path);

 private:
  uint64_t path_ = kOffset;
  Ref<Player> runner_;  // looked for again only once it is gone or switched off
};
