// The analytics events file.
#include "platform/analytics/events_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/store/file_sync.h"

// Appends JSON lines to a file through a buffered C stream that the object owns from Open until
// its destructor. Open yields an object only when the stream is open, so the other methods use it
// unchecked. A failed write, flush or close ends in one shared warning, and the program carries
// on.
std::unique_ptr<EventsFile> EventsFile::Open(const std::string& path, std::string& error) {
  const std::string what = "cannot write the events file " + path + ": ";
  if (path.empty()) {
    error = "cannot write the events file: no path given";
    return nullptr;
  }
  std::error_code ec;
  // The error_code form does not throw. A path that does not exist yet is no folder and goes on to
  // fopen, which creates the file.
  if (std::filesystem::is_directory(path, ec)) {
    error = what + "it is a folder";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "ae");
  if (!file) {
    error = what + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<EventsFile>(new EventsFile(file, path));
}

EventsFile::~EventsFile() {
  // Closing writes out what is still buffered, so a full disk may show up only here.
  if (std::fclose(file_) != 0) ReportWriteFailure();
}

void EventsFile::Write(std::string_view sdk, const JsonMembers& members) {
  // Game time to the microsecond: exact enough for ordering, short enough to read.
  const double t = std::round(Time::SinceStart() * 1e6) / 1e6;
  JsonMembers head;
  head.Double("t", t).String("sdk", sdk);
  std::string line = "{" + head.text();
  if (!members.empty()) line += "," + members.text();
  line += "}\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) {
    ReportWriteFailure();
    return;
  }
  // A game writes a few lines a level: handing each to the system at once costs next to nothing,
  // and keeps the file whole up to the last event whatever happens to the program.
  Flush();
}

void EventsFile::Flush() {
  if (std::fflush(file_) != 0) {
    ReportWriteFailure();
    return;
  }
  FileSync::Committed(path_);
}

void EventsFile::ReportWriteFailure() {
  // One warning per file, however many lines fail.
  if (failureReported_) return;
  failureReported_ = true;
  Log::Warning("analytics events could not be written to " + path_ + ": " + std::strerror(errno));
}
