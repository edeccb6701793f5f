// Checks of command-line values that name files or numbers.
#include "app/path_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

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

std::string CheckOutput(std::string& path) {
  if (path.empty()) return "needs a file path, got an empty one";
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (IsDevNull(st)) return {};
    const std::string kind = NotAFile(st);
    if (!kind.empty()) return Quoted(path) + " is " + kind + ", not a file to write to";
    if (::access(path.c_str(), W_OK) != 0) return Quoted(path) + " cannot be written: " + std::strerror(errno);
    return {};
  }
  // Only a missing entry may go on to the folder checks. Unlike the store, a path that runs
  // through a regular file (ENOTDIR) is refused here.
  if (errno != ENOENT) return Quoted(path) + " cannot be used: " + std::strerror(errno);
  if (path.back() == '/') return Quoted(path) + " names a folder; give a file's path";
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "events.jsonl" has an empty parent, which stands for the current folder;
  // "out/events.jsonl" gives "out".
  const std::string where = folder.empty() ? "." : folder.string();
  if (::stat(where.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Quoted(path) + " cannot be made: its folder does not exist";
  // Making a new entry takes both write and search permission on the folder.
  if (::access(where.c_str(), W_OK | X_OK) != 0) return Quoted(path) + " cannot be made: " + std::strerror(errno);
  return {};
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

}  // namespace

const CLI::Validator& StoreFileCheck() {
  static const CLI::Validator check(CheckStore, "FILE");
  return check;
}

const CLI::Validator& OutputFileCheck() {
  static const CLI::Validator check(CheckOutput, "FILE");
  return check;
}

const CLI::Validator& SeedCheck() {
  static const CLI::Validator check(CheckSeed, "SEED");
  return check;
}
