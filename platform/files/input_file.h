// Reading a file the game is given (settings, level files, recordings, events for the report):
// only a regular file is opened, and it is read only up to a size that fits what it is for, so
// that no path can block the program (a named pipe, a terminal) or fill its memory (/dev/urandom).
#pragma once

#include <cstdint>
#include <string>

struct InputFile {
  enum class Status {
    Read,     // `text` holds the whole file
    Missing,  // nothing is at the path
    Refused,  // something is there that is not read: `problem` says what
  };
  Status status = Status::Refused;
  std::string text;
  // What is wrong, to follow the file's name: "is a named pipe, not a file", "does not exist",
  // "is 5000000 bytes, more than the 1048576 it may have", "cannot be read: Permission denied".
  std::string problem;

  bool ok() const { return status == Status::Read; }
};

// Reads the file at `path` whole when it is a regular file of at most `maxBytes` bytes. Looks at
// what is there before opening it, opens without waiting (a named pipe put there meanwhile is
// seen and refused, never waited on) and stops reading past the limit (a file that grows).
InputFile ReadInputFile(const std::string& path, uint64_t maxBytes);
