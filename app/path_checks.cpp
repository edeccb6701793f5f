// Checks of command-line values that name files or numbers, and of the files a run writes.
#include "app/path_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Supplies the command-line parser with validators built on plain functions that return an empty
// string to accept a value and a message to refuse it. The functions take the text by non-const
// reference, as the validator type requires, but leave it unchanged. Paths are examined with stat
// and access and are not opened, so a named pipe cannot block here. The null device is recognised
// by its device number, so another name for it, such as a link, is accepted too.
bool IsDevNull(const struct stat& st) {
  struct stat null;
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && st.st_rdev == null.st_rdev;
}

// What kind of thing is at a path that must be a regular file, or "" when it is one.
std::string NotAFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string CheckStore(std::string& path) {
  if (path.empty()) return "needs a file path, got an empty one";
  // Tested before stat, so "saves/" is refused whether or not that folder exists.
  if (path.back() == '/') return Quoted(path) + " names a folder; give the store file's path";
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // a new store; a missing folder is made
    return Quoted(path) + " cannot be used: " + std::strerror(errno);
  }
  const std::string kind = NotAFile(st);
  return kind.empty() ? std::string() : Quoted(path) + " is " + kind + ", not a store file";
}

// One output on its own: what is at its path, and whether it can be written or made there.
std::string CheckOutput(const RunFile& file) {
  const std::string& path = file.path;
  const std::string what = file.role + " " + Quoted(path);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (IsDevNull(st)) return {};
    const std::string kind = NotAFile(st);
    if (!kind.empty()) return what + " is " + kind + ", not a file to write to";
    if (::access(path.c_str(), W_OK) != 0) return what + " cannot be written: " + std::strerror(errno);
    return {};
  }
  if (errno != ENOENT && !(errno == ENOTDIR && file.folderMayBeMade)) {
    return what + " cannot be used: " + std::strerror(errno);
  }
  if (path.back() == '/') return what + " names a folder; give a file's path";
  const fs::path folder = fs::path(path).parent_path();
  const std::string where = folder.empty() ? "." : folder.string();
  if (::stat(where.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return file.folderMayBeMade ? std::string() : what + " cannot be made: its folder does not exist";
  }
  if (::access(where.c_str(), W_OK | X_OK) != 0) return what + " cannot be made: " + std::strerror(errno);
  return {};
}

// A file as the system sees it, whatever the path that names it: its device and inode, or for a
// file not made yet, its folder's device and inode and its name. A folder that is not there
// either leaves the absolute path, lexically normalised.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // "" for a file that exists
  bool devNull = false;

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && name == o.name;
  }
};

FileIdentity IdentityOf(const std::string& given) {
  FileIdentity id;
  fs::path path = given;
  // A link that leads nowhere yet: writing through it makes the file it names.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) break;
    if (!S_ISLNK(st.st_mode)) break;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) break;
    const fs::path next(std::string(target, static_cast<size_t>(length)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.devNull = IsDevNull(st);
    return id;
  }
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (::stat(folder.c_str(), &st) == 0) {
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.name = path.filename().string();
    return id;
  }
  std::error_code ec;
  id.name = fs::absolute(path, ec).lexically_normal().string();
  if (ec) id.name = path.lexically_normal().string();
  return id;
}

std::string CheckSeed(std::string& text) {
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes no sign or leading space for an unsigned value, so "-1" fails instead of
  // wrapping. The ptr test refuses trailing text such as "12x", and ec catches
  // 18446744073709551616, one past the largest value.
  if (text.empty() || ec != std::errc() || ptr != end) {
    return "expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
  }
  return {};
}

// One side of a window size: the digits up to `end`, from 100 to 8192; -1 otherwise.
int WindowSide(const char* begin, const char* end) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && begin != end && value >= 100 && value <= 8192 ? value : -1;
}

std::string CheckWindowSize(std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos || WindowSide(text.data(), text.data() + x) < 0 ||
      WindowSide(text.data() + x + 1, text.data() + text.size()) < 0) {
    return "expected a window size WIDTHxHEIGHT, each from 100 to 8192 (e.g. 1200x675), got \"" + text + "\"";
  }
  return {};
}

}  // namespace

const CLI::Validator& StoreFileCheck() {
  static const CLI::Validator check(CheckStore, "FILE");
  return check;
}

const CLI::Validator& FilePathCheck() {
  static const CLI::Validator check(
      [](std::string& path) { return path.empty() ? std::string("needs a file path, got an empty one") : std::string(); },
      "FILE");
  return check;
}

const CLI::Validator& FolderPathCheck() {
  static const CLI::Validator check(
      [](std::string& path) { return path.empty() ? std::string("needs a folder path, got an empty one") : std::string(); },
      "DIR");
  return check;
}

const CLI::Validator& SeedCheck() {
  static const CLI::Validator check(CheckSeed, "SEED");
  return check;
}

const CLI::Validator& WindowSizeCheck() {
  static const CLI::Validator check(CheckWindowSize, "WxH");
  return check;
}

void ReadWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  width = WindowSide(text.data(), text.data() + x);
  height = WindowSide(text.data() + x + 1, text.data() + text.size());
}

std::vector<RunFile> StoreFiles(const std::string& storePath) {
  // SQLite keeps its side files next to the file a link leads to.
  std::error_code ec;
  fs::path file = fs::weakly_canonical(storePath, ec);
  if (ec) file = storePath;
  return {{"the store", storePath},
          {"the store's log", file.string() + "-wal"},
          {"the store's shared-memory file", file.string() + "-shm"},
          {"the store's journal", file.string() + "-journal"}};
}

std::string CheckRunFiles(const std::vector<RunFile>& outputs, const std::vector<RunFile>& kept) {
  for (const RunFile& output : outputs) {
    if (std::string problem = CheckOutput(output); !problem.empty()) return problem;
  }
  std::vector<std::pair<const RunFile*, FileIdentity>> seen;
  for (const RunFile& file : kept) seen.emplace_back(&file, IdentityOf(file.path));
  for (const RunFile& output : outputs) {
    const FileIdentity id = IdentityOf(output.path);
    if (id.devNull) continue;
    for (const auto& [other, otherId] : seen) {
      if (!(otherId == id)) continue;
      return output.role + " " + Quoted(output.path) + " is the same file as " + other->role + " " +
             Quoted(other->path) + "; give it a file of its own";
    }
    seen.emplace_back(&output, id);
  }
  return {};
}
