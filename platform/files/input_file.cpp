// Reading a file the game is given: the regular-file check and the size limit.
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What kind of thing is at a path that should be a regular file, or "" when it is one.
std::string NotAFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "is a named pipe, not a file";
  if (S_ISSOCK(st.st_mode)) return "is a socket, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
  return "is not a regular file";
}

std::string TooLarge(uint64_t size, uint64_t maxBytes) {
  return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may have";
}

InputFile Refuse(std::string problem) {
  InputFile file;
  file.problem = std::move(problem);
  return file;
}

}  // namespace

InputFile ReadInputFile(const std::string& path, uint64_t maxBytes) {
  if (path.empty()) return Refuse("is an empty path");
  struct stat before;
  if (::stat(path.c_str(), &before) != 0) {
    if (errno == ENOENT) {
      InputFile missing = Refuse("does not exist");
      missing.status = InputFile::Status::Missing;
      return missing;
    }
    return Refuse(std::string("cannot be read: ") + std::strerror(errno));
  }
  // Opening a device or a pipe can block or act on it: only a regular file is opened at all.
  if (std::string kind = NotAFile(before); !kind.empty()) return Refuse(kind);
  if (static_cast<uint64_t>(before.st_size) > maxBytes) return Refuse(TooLarge(static_cast<uint64_t>(before.st_size), maxBytes));

  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Refuse(std::string("cannot be read: ") + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // What was opened is what was looked at: not something put in its place meanwhile.
  struct stat opened;
  if (::fstat(fd, &opened) != 0) return Refuse(std::string("cannot be read: ") + std::strerror(errno));
  if (std::string kind = NotAFile(opened); !kind.empty()) return Refuse(kind);

  InputFile file;
  file.text.reserve(static_cast<size_t>(opened.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (got == 0) break;
    file.text.append(buffer, static_cast<size_t>(got));
    if (file.text.size() > maxBytes) {
      return Refuse("grew past the " + std::to_string(maxBytes) + " bytes it may have while it was read");
    }
  }
  file.status = InputFile::Status::Read;
  return file;
}
