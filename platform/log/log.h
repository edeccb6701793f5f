// The engine log: info, warning and error lines in plain text. Lines are kept in memory (tests
// read them) and written to standard error or to a file. Never log a secret.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;     // the message as the caller wrote it
  std::string context;  // the object the line is about ("" when none), e.g. "LevelsController on \"Game\""
};

class Log {
 public:
  static void Info(std::string_view text, std::string_view context = {});
  static void Warning(std::string_view text, std::string_view context = {});
  static void Error(std::string_view text, std::string_view context = {});
  static void Write(LogLevel level, std::string_view text, std::string_view context = {});

  // Where lines go besides memory: standard error (the default), a file, or nowhere.
  // Returns false, and keeps the previous sink, when the file cannot be opened for appending.
  static bool ToFile(const std::string& path, std::string* error = nullptr);
  static void ToStderr();
  static void Quiet();

  // Lines kept in memory since the last Clear (at most the newest 10,000).
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // True when a kept line of that level contains `fragment`.
  static bool Contains(LogLevel level, std::string_view fragment);

  // "info", "warning" or "error".
  static const char* LevelName(LogLevel level);
  // The printed form of a line: "[warning] text (context)".
  static std::string Format(const LogLine& line);
  // `text` with every control character (line breaks included) replaced by '?', for quoting
  // outside input inside one line.
  static std::string OneLine(std::string_view text);
};
