// The SQLite store's file work: looking at a path, the read-only look inside a file, and building
// a complete new store file under a temporary name.
#include "platform/store/sqlite_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sqlite_file {
namespace {

// Judges whether a file can serve as the store, and builds new store files. LookAtPath checks the
// path and the raw header without SQLite; LookInside opens the file read-only and checks its
// tables and integrity, and relies on the header having been checked before. BuildStoreFile fills
// a file under a temporary name in one transaction and leaves it synced, or removes it on failure.
// Problem texts start with a space, ready to follow a file name.
constexpr size_t kHeaderSize = 100;
constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
// ReadLayout compares this text with the one SQLite keeps in the schema: even a changed space
// between the columns would make existing stores count as foreign.
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

// Finalises a statement used once.
struct Query {
  // Must stay declared before rc: members are initialised in this order, and rc's initialiser
  // stores the prepared statement here. The other way round, nullptr would overwrite it.
  sqlite3_stmt* statement = nullptr;
  int rc;
  Query(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr)) {}
  // Finalising null does nothing, so a failed prepare needs no special case.
  ~Query() { sqlite3_finalize(statement); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
};

// Bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. Widening to uint32_t before the shift keeps a first
// byte of 128 or more out of an int's sign bit.
uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

Look Refuse(Refusal refusal, std::string problem) { return Look{refusal, std::move(problem)}; }

}  // namespace

// Escapes the path so that a '?' or '#' in a name does not end it: "a b?.db" becomes
// "file:a%20b%3F.db". The query is appended unescaped.
std::string FileUri(const std::string& path, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // Unsigned, because isalnum and the shift below need values from 0 to 255, also for UTF-8 bytes.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + query;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Looks at the name itself, so a link whose target is missing still exists.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Resolves the path only when its last part is a link; if the target cannot be resolved, the path
// comes back unchanged.
std::string FileBehindLinks(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::canonical(path, ec);
  return ec ? path : file.string();
}

// Goes from cheap checks to closer ones and stops at the first refusal. A missing file is no
// refusal: the state comes back with its defaults.
PathState LookAtPath(const std::string& path) {
  PathState state;
  auto refuse = [&](Refusal refusal, std::string problem) {
    state.refusal = refusal;
    state.problem = std::move(problem);
    return state;
  };
  if (!path.empty() && path.back() == '/') return refuse(Refusal::Unavailable, " cannot be opened: it names a folder");
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return refuse(Refusal::Unavailable, " cannot be opened: " + ErrnoText(errno));
    return state;
  }
  if (S_ISDIR(st.st_mode)) return refuse(Refusal::Unavailable, " cannot be opened: it is a directory");
  if (!S_ISREG(st.st_mode)) return refuse(Refusal::Unavailable, " cannot be opened: it is not a regular file");
  state.id = {st.st_dev, st.st_ino};
  // An empty file has no header to judge, so it returns here instead of being refused as foreign.
  state.kind = st.st_size == 0 ? PathState::Kind::Empty : PathState::Kind::File;
  if (state.kind == PathState::Kind::Empty) return state;

  // O_NONBLOCK keeps the open from hanging should the path have become a pipe since the stat.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return refuse(Refusal::Unavailable, " cannot be opened: " + ErrnoText(errno));
  unsigned char header[kHeaderSize];
  ssize_t got = ::pread(fd, header, sizeof header, 0);
  // Saved at once, since close may change errno.
  int readError = errno;
  ::close(fd);
  if (got < 0) return refuse(Refusal::Unavailable, " cannot be opened: " + ErrnoText(readError));
  if (static_cast<size_t>(got) < kHeaderSize || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
    return refuse(Refusal::Foreign, " is not a store file (not an SQLite database)");
  }
  if (BigEndian32(header + 68) != kApplicationId) {
    return refuse(Refusal::Foreign, " is not a store file (an SQLite database of another program)");
  }
  const uint32_t version = BigEndian32(header + 60);
  // Only higher versions are refused; an equal or lower one passes.
  if (version > static_cast<uint32_t>(SqliteStore::kSchemaVersion)) {
    return refuse(Refusal::Newer, " was written by a newer version of the game (store version " + std::to_string(version) +
                                      ", this one reads up to " + std::to_string(SqliteStore::kSchemaVersion) +
                                      "); it is left as it was");
  }
  // SQLite would roll a hot journal back into the file on the first read; ours never leave one.
  const std::string journal = path + "-journal";
  fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd >= 0) {
    char first = 0;
    // A journal that is empty or starts with a zero byte has nothing to roll back.
    const bool hot = ::pread(fd, &first, 1, 0) == 1 && first != 0;
    ::close(fd);
    if (hot) return refuse(Refusal::Foreign, " cannot be opened: " + journal + " holds an unfinished transaction of another program");
  }
  return state;
}

// Asks who would block a write lock, without taking it: a write lock conflicts with readers as
// well as writers, and F_GETLK reports only other processes. The 512 bytes span pending, reserved
// and the 510 shared ones. A file that cannot be opened counts as not locked.
bool LockedByAnother(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  // SQLite's locks are on the bytes from 0x40000000 (pending, reserved, then the shared range).
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0x40000000;
  lock.l_len = 512;
  const bool locked = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}

void Configure(sqlite3* db) {
  // No waiting: a locked file answers SQLITE_BUSY at once.
  sqlite3_busy_timeout(db, 0);
  // Result codes now carry detail above the low byte, which is why RefusalOf and OpenProblem mask
  // with 0xFF.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Until a file is known to be sound and ours, closing must not write anything into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

Look LookInside(const std::string& path) {
  sqlite3* db = nullptr;
  // immutable=1 makes SQLite read without locks and without creating side files next to the path.
  int rc = sqlite3_open_v2(FileUri(path, "?mode=ro&immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  // Closes on every return, also after a failed open, which can still leave a handle. The returned
  // texts are copied before this runs, so sqlite3_errmsg may be used in them.
  struct Closer {
    sqlite3* db;
    ~Closer() { sqlite3_close(db); }
  } closer{db};
  if (rc != SQLITE_OK) return Refuse(RefusalOf(rc), OpenProblem(db, rc));
  Configure(db);
  Layout layout = Layout::Foreign;
  rc = ReadLayout(db, layout);
  // The header carries our id, so a file SQLite cannot read is a damaged store of ours.
  if (rc != SQLITE_OK) return Refuse(Refusal::Damaged, " is damaged: " + std::string(sqlite3_errmsg(db)));
  // Layout comes before integrity, so another program's database is called foreign rather than
  // damaged.
  if (layout != Layout::Ours) return RefusalOfLayout(layout);
  std::string problem;
  rc = IntegrityCheck(db, problem);
  if (rc != SQLITE_OK) return Refuse(Refusal::Damaged, " is damaged: " + std::string(sqlite3_errmsg(db)));
  if (!problem.empty()) return Refuse(Refusal::Damaged, " is damaged: " + problem);
  return Look{};
}

Look RefusalOfLayout(Layout layout) {
  switch (layout) {
    case Layout::Ours:
      return Look{};
    case Layout::Foreign:
      return Refuse(Refusal::Foreign, " is not a store file (it holds tables of another program)");
    case Layout::Empty:
      return Refuse(Refusal::Damaged, " is damaged: its table is missing");
  }
  return Look{};
}

// Returns an SQLite code; `layout` is set only with SQLITE_OK. Any index, view, trigger or further
// table beside "entries" makes the file foreign.
int ReadLayout(sqlite3* db, Layout& layout) {
  bool ourTable = false;
  bool otherObjects = false;
  bool exactTable = false;
  {
    Query q(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
    if (q.rc != SQLITE_OK) return q.rc;
    int rc;
    while ((rc = sqlite3_step(q.statement)) == SQLITE_ROW) {
      auto text = [&](int column) {
        // Some columns can be null, such as the sql of an automatic index; they read as empty
        // text.
        auto value = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, column));
        return std::string(value ? value : "");
      };
      if (text(0) == "table" && text(1) == "entries" && !ourTable) {
        ourTable = true;
        // The table exactly as we make it: a changed collation, constraint or column would change
        // what a key finds or what a value reads back as.
        exactTable = text(2) == "entries" && text(3) == kCreateTable;
      } else {
        otherObjects = true;
      }
    }
    if (rc != SQLITE_DONE) return rc;
  }
  int64_t applicationId = 0;
  {
    Query q(db, "PRAGMA application_id");
    if (q.rc != SQLITE_OK) return q.rc;
    int rc = sqlite3_step(q.statement);
    if (rc != SQLITE_ROW) return rc;
    applicationId = sqlite3_column_int64(q.statement, 0);
  }
  if (applicationId != kApplicationId || otherObjects) {
    layout = Layout::Foreign;
    return SQLITE_OK;
  }
  // Reached only with our id and no other objects, so a missing table means an empty schema.
  if (!ourTable) {
    layout = Layout::Empty;
    return SQLITE_OK;
  }
  layout = exactTable ? Layout::Ours : Layout::Foreign;
  return SQLITE_OK;
}

// Two answers: the return code says whether the check could run, `problem` what it found, empty
// for a sound file. No row at all counts as corruption.
int IntegrityCheck(sqlite3* db, std::string& problem) {
  problem.clear();
  Query q(db, "PRAGMA integrity_check(1)");
  if (q.rc != SQLITE_OK) return q.rc;
  int rc = sqlite3_step(q.statement);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, 0));
  if (!text || std::strcmp(text, "ok") != 0) {
    // One line: "*** in database main ***\nPage 5: ..." becomes "Page 5: ...".
    std::string complaint = text ? text : "integrity_check failed";
    const std::string banner = "*** in database main ***\n";
    if (complaint.compare(0, banner.size(), banner) == 0) complaint.erase(0, banner.size());
    for (char& c : complaint) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    problem = complaint;
  }
  return SQLITE_OK;
}

// Runs the first statement in `sql` to its end. `text` receives the first column of the last row
// and stays untouched when there are no rows.
int Execute(sqlite3* db, const char* sql, std::string* text) {
  Query q(db, sql);
  if (q.rc != SQLITE_OK) return q.rc;
  int rc;
  while ((rc = sqlite3_step(q.statement)) == SQLITE_ROW) {
    if (text) {
      auto value = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, 0));
      *text = value ? value : "";
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Refusal RefusalOf(int rc) {
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF = 5,
  // SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Refusal::InUse;
    case SQLITE_NOTADB:
      return Refusal::Foreign;
    case SQLITE_CORRUPT:
      return Refusal::Damaged;
    default:
      return Refusal::Unavailable;
  }
}

std::string OpenProblem(sqlite3* db, int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return " is in use by another copy of the game";
    case SQLITE_NOTADB:
      return " is not a store file (not an SQLite database)";
    case SQLITE_CORRUPT:
      return " is damaged: " + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    default:
      break;
  }
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int systemError = db ? sqlite3_system_errno(db) : 0;
  // The system's error is added only for kinds of failure that come from a system call.
  if (systemError != 0 && ((rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_IOERR || (rc & 0xFF) == SQLITE_FULL)) {
    reason += " (" + ErrnoText(systemError) + ")";
  }
  return " cannot be opened: " + reason;
}

bool BuildStoreFile(const std::string& temp, const std::vector<Row>& rows, std::string& problem) {
  // O_EXCL makes an existing file or link an error, so nothing is overwritten; that early return
  // also leaves the existing file in place.
  int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    problem = " cannot be opened: " + ErrnoText(errno);
    return false;
  }
  ::close(fd);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(SqlitePath(temp).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc == SQLITE_OK) {
    Configure(db);
    // Lifts the ban set by Configure: here the close has to fold the log in.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Nobody sees the file before it is complete and synced, so it needs no journal of its own.
    rc = Execute(db, "PRAGMA journal_mode=MEMORY");
    if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA synchronous=OFF");
    if (rc == SQLITE_OK) rc = Execute(db, "BEGIN");
    if (rc == SQLITE_OK) rc = Execute(db, kCreateTable);
    if (rc == SQLITE_OK) rc = Execute(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    if (rc == SQLITE_OK) {
      rc = Execute(db, ("PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion)).c_str());
    }
    if (rc == SQLITE_OK && !rows.empty()) {
      // A key that occurs twice in `rows` keeps its last value.
      Query insert(db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
      rc = insert.rc;
      for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const Row& row = rows[i];
        // SQLITE_STATIC binds without copying; the row outlives the step, and the bindings are
        // cleared before the next one.
        sqlite3_bind_text64(insert.statement, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        switch (row.type) {
          case SQLITE_INTEGER:
            sqlite3_bind_int64(insert.statement, 2, row.integer);
            break;
          case SQLITE_FLOAT:
            sqlite3_bind_double(insert.statement, 2, row.real);
            break;
          case SQLITE_BLOB:
            sqlite3_bind_blob64(insert.statement, 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC);
            break;
          default:
            sqlite3_bind_text64(insert.statement, 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        rc = sqlite3_step(insert.statement);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(insert.statement);
        sqlite3_clear_bindings(insert.statement);
      }
    }
    if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
    std::string mode;
    if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc == SQLITE_OK && mode != "wal") rc = SQLITE_CANTOPEN;
  }
  // Composed before the close, while the handle still holds the message.
  if (rc != SQLITE_OK) problem = OpenProblem(db, rc);
  // The last close folds the log into the file and removes it.
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    problem = " cannot be created: closing it failed";
  }
  if (rc == SQLITE_OK && Exists(temp + "-wal")) {
    rc = SQLITE_IOERR;
    problem = " cannot be created: its log was not folded in";
  }
  if (rc == SQLITE_OK) {
    // With synchronous off SQLite has synced nothing, so this one fsync makes the finished file
    // durable.
    fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || ::fsync(fd) != 0) {
      rc = SQLITE_IOERR;
      problem = " cannot be opened: " + ErrnoText(errno);
    }
    if (fd >= 0) ::close(fd);
  }
  if (rc != SQLITE_OK) {
    RemoveWithSideFiles(temp);
    return false;
  }
  return true;
}

// The prefix keeps names such as ":memory:" or "file:x" from having a special meaning to SQLite.
// The path must not be empty.
std::string SqlitePath(const std::string& path) { return path.front() == '/' ? path : "./" + path; }

// The process id keeps two processes apart: "a.db" in process 42 gives "a.db.new-42", in the same
// folder.
std::string TemporaryName(const std::string& path) { return path + ".new-" + std::to_string(::getpid()); }

void RemoveWithSideFiles(const std::string& path) {
  // Results are ignored, as side files are often absent.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
}

// Makes a new or renamed entry in the folder durable, which syncing the file alone does not
// ensure. Best effort: failures are not reported. A bare file name has an empty parent and means
// the current folder.
void SyncFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace sqlite_file
