// EventsFile: the analytics events file, one JSON object per line in the order of the calls:
// {"t":<game seconds>,"sdk":"<service>",<members>}. Every line is handed to the system as it is
// written, so the file holds it at once: a reader sees it while the game runs, and a crash or a
// kill loses nothing written before.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/json_members.h"

class EventsFile {
 public:
  // Opens `path` for appending, creating the file but no folder. On failure returns null and sets
  // `error` to one line naming the path and the reason (a folder, a missing folder, no permission).
  static std::unique_ptr<EventsFile> Open(const std::string& path, std::string& error);
  ~EventsFile();
  EventsFile(const EventsFile&) = delete;
  EventsFile& operator=(const EventsFile&) = delete;

  // Appends one line stamped with the running engine's game time in seconds, to the microsecond
  // (0 without an engine), and flushes it.
  void Write(std::string_view sdk, const JsonMembers& members);
  // Flushes the file (Write already has; kept for the service's "send buffered events").
  void Flush();

  const std::string& path() const { return path_; }

 private:
  EventsFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  void ReportWriteFailure();

  std::FILE* file_;
  std::string path_;
  bool failureReported_ = false;
};
