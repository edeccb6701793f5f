// The engine log: memory buffer plus one output sink.
#include "platform/log/log.h"

#include <cerrno>
#include <cstring>

namespace {

// At the cap Write drops the oldest half: with 10,000 lines kept, 5,000 go and the new one makes
// 5,001.
constexpr size_t kKeptLines = 10000;

struct LogState {
  std::vector<LogLine> lines;
  FILE* sink = stderr;
  bool ownsSink = false;

  ~LogState() { CloseSink(); }
  // Closes only a file that ToFile opened, never stderr. The sink is left null, which Write takes
  // as memory only, so callers wanting output must set it afterwards.
  void CloseSink() {
    if (ownsSink && sink) std::fclose(sink);
    ownsSink = false;
    sink = nullptr;
  }
};

// Built on first use, so static initialisers elsewhere can already log.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::string Log::Format(const LogLine& line) {
  std::string out = "[";
  out += LevelName(line.level);
  out += "] ";
  out += line.text;
  if (!line.context.empty()) {
    out += " (";
    out += line.context;
    out += ")";
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
  LogState& s = State();
  // Erasing half at once spreads the cost of shifting the vector over thousands of writes.
  if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 2);
  s.lines.push_back(LogLine{level, std::string(text), std::string(context)});
  if (s.sink) {
    std::string printed = Format(s.lines.back());
    printed += '\n';
    std::fwrite(printed.data(), 1, printed.size(), s.sink);
    // Flushed per line so that an abort does not lose buffered output.
    std::fflush(s.sink);
  }
}

void Log::Info(std::string_view text, std::string_view context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }

bool Log::ToFile(const std::string& path, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    if (error) *error = "log file " + path + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  LogState& s = State();
  // Must precede the assignments: CloseSink acts on the current sink and would otherwise close the
  // new file.
  s.CloseSink();
  s.sink = f;
  s.ownsSink = true;
  return true;
}

void Log::ToStderr() {
  LogState& s = State();
  s.CloseSink();
  s.sink = stderr;
}

void Log::Quiet() { State().CloseSink(); }

// This is the live vector: a later Write or Clear can invalidate references to its elements.
const std::vector<LogLine>& Log::Lines() { return State().lines; }

void Log::Clear() { State().lines.clear(); }

bool Log::Contains(LogLevel level, std::string_view fragment) {
  for (const LogLine& line : State().lines) {
    // The context is not searched; an empty fragment matches any line of the level.
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::string Log::OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20 test.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}
