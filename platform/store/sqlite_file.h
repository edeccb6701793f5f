// The SQLite store's file work that needs no open store: looking at a path, the read-only look
// inside a file, building a complete new store file under a temporary name, and small helpers.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/sqlite_store.h"

struct sqlite3;

namespace sqlite_file {

using Refusal = SqliteStore::Refusal;
using FileId = std::pair<dev_t, ino_t>;

// Marks our files in the database header ("CSLN").
inline constexpr int64_t kApplicationId = 0x43534C4E;

// The file a link at `path` leads to (SQLite keeps the -wal next to that file, and a damaged one is
// moved aside there); `path` itself when it is no link or leads nowhere.
std::string FileBehindLinks(const std::string& path);

// What is at a path, seen without SQLite.
struct PathState {
  enum class Kind { Missing, Empty, File } kind = Kind::Missing;
  FileId id{};
  Refusal refusal = Refusal::None;
  std::string problem;  // the reason it must not be opened, after "store <path>"
};
PathState LookAtPath(const std::string& path);

// The read-only look inside a file with bytes: header, application id, schema version, table and
// SQLite's integrity_check, through a connection that takes no lock and writes nothing (so it sees the
// main file alone, not its -wal).
struct Look {
  Refusal refusal = Refusal::None;
  std::string problem;  // after "store <path>"
};
Look LookInside(const std::string& path);

enum class Layout { Empty, Ours, Foreign };
// The refusal a file of this layout gets (none for ours), with its message after "store <path>".
Look RefusalOfLayout(Layout layout);
// Reads the tables and the application id of an open file; the first read also takes its lock.
int ReadLayout(sqlite3* db, Layout& layout);
// PRAGMA integrity_check: SQLITE_OK with `problem` empty for a sound file, else its first complaint.
// (quick_check would miss keys out of order in the table, which make a written key unfindable.)
int IntegrityCheck(sqlite3* db, std::string& problem);
// Runs one statement that returns at most a row; `text` receives its first column if asked.
int Execute(sqlite3* db, const char* sql, std::string* text = nullptr);
// The reason for a failed SQLite call while opening, after "store <path>".
std::string OpenProblem(sqlite3* db, int rc);
// The kind of refusal a failed SQLite call while opening stands for.
Refusal RefusalOf(int rc);
// True when another process holds an SQLite lock on the file (a running copy of the game). Only
// asks: takes no lock. Call it only for a file this process has not open as a store.
bool LockedByAnother(const std::string& path);
bool CopyFile(const std::string& from, const std::string& to);
// Applies the settings every connection of ours uses, before its first read.
void Configure(sqlite3* db);

// One entry of a store file, of any SQLite kind.
struct Row {
  std::string key;
  int type = 0;  // SQLITE_TEXT, SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_BLOB
  std::string bytes;
  int64_t integer = 0;
  double real = 0;
};

// Makes a complete store file at `temp` (which must not exist) holding `rows`, synced, in WAL mode,
// with nothing beside it. On failure removes what it made and sets `problem` (after "store <path>").
bool BuildStoreFile(const std::string& temp, const std::vector<Row>& rows, std::string& problem);

// `path` as an SQLite URI followed by `query` (e.g. "?mode=ro").
std::string FileUri(const std::string& path, const char* query);
// `path` as a plain SQLite file name: a leading "./" keeps a relative name from being read as a URI.
std::string SqlitePath(const std::string& path);
// A name next to `path` for a temporary file of this process.
std::string TemporaryName(const std::string& path);
// Removes a file SQLite made or was making, and the side files of that name.
void RemoveWithSideFiles(const std::string& path);
// Flushes a directory entry so a new, moved or removed file survives a power loss.
void SyncFolderOf(const std::string& path);
bool Exists(const std::string& path);
std::string ErrnoText(int error);

}  // namespace sqlite_file
