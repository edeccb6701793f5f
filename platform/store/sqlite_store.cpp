// The key-value store in an SQLite file: opening (with the checks that keep a foreign file untouched)
// and the reads and writes, each through a statement prepared once.
#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/log/log.h"

namespace {

// One row per key; a value keeps the kind it was written with (STRICT + ANY stores it unchanged).
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
// Marks our files in the database header ("CSLN").
constexpr int64_t kApplicationId = 0x43534C4E;
constexpr size_t kHeaderSize = 100;
constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Finalises a statement used once while opening.
struct Query {
  sqlite3_stmt* statement = nullptr;
  int rc;
  Query(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr)) {}
  ~Query() { sqlite3_finalize(statement); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
};

// Leaves a kept statement ready for its next use, whatever way the call ends.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// Binds without copying: the text outlives the step, and the bindings are cleared right after it.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  static const char kEmpty[] = "";
  const char* data = text.data() ? text.data() : kEmpty;
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

using FileId = std::pair<dev_t, ino_t>;

// The files this program has open as stores. Opening one again must stop before the header check:
// closing any descriptor of a file drops every POSIX lock this process holds on it, SQLite's too.
struct OpenFiles {
  std::mutex mutex;
  std::set<FileId> ids;
};

OpenFiles& OpenStores() {
  static OpenFiles files;
  // A forked child holds none of its parent's locks, so it has no store open.
  static const int registered = pthread_atfork([] { files.mutex.lock(); }, [] { files.mutex.unlock(); },
                                               [] {
                                                 files.ids.clear();
                                                 files.mutex.unlock();
                                               });
  (void)registered;
  return files;
}

bool IsOpenHere(FileId id) {
  OpenFiles& files = OpenStores();
  std::lock_guard lock(files.mutex);
  return files.ids.count(id) != 0;
}

// What a look at the path without SQLite found.
struct FileCheck {
  bool exists = false;  // a regular file is at the path
  bool empty = false;   // it has no bytes, so it is a new store
  std::string problem;  // the reason it must not be opened, after "store <path>"
};

FileCheck CheckFile(const std::string& path) {
  FileCheck check;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) check.problem = " cannot be opened: " + ErrnoText(errno);
    return check;
  }
  if (S_ISDIR(st.st_mode)) {
    check.problem = " cannot be opened: it is a directory";
    return check;
  }
  if (!S_ISREG(st.st_mode)) {
    check.problem = " cannot be opened: it is not a regular file";
    return check;
  }
  if (IsOpenHere({st.st_dev, st.st_ino})) {
    check.problem = " is already open in this program";
    return check;
  }
  check.exists = true;
  // Opening for writing changes nothing, and tells a read-only file apart before SQLite would
  // quietly fall back to reading.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    check.problem = " cannot be opened: " + ErrnoText(errno);
    return check;
  }
  char header[kHeaderSize];
  ssize_t got = ::pread(fd, header, sizeof header, 0);
  int readError = errno;
  ::close(fd);
  if (got < 0) {
    check.problem = " cannot be opened: " + ErrnoText(readError);
  } else if (got == 0) {
    check.empty = true;
  } else if (static_cast<size_t>(got) < kHeaderSize || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
    check.problem = " is not a store file (not an SQLite database)";
  }
  if (!check.problem.empty() || check.empty) return check;
  // SQLite would roll a hot journal back into the file on the first read; ours never leave one.
  const std::string journal = path + "-journal";
  fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    char first = 0;
    if (::pread(fd, &first, 1, 0) == 1 && first != 0) {
      check.problem = " cannot be opened: " + journal + " holds an unfinished transaction of another program";
    }
    ::close(fd);
  }
  return check;
}

// Creates the missing folders above `path`; on success `created` lists them, outermost first.
bool CreateParents(const std::string& path, std::vector<std::filesystem::path>& created, std::string& problem) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    created.insert(created.begin(), p);
    if (p == p.parent_path()) break;
  }
  if (created.empty()) return true;
  fs::create_directories(folder, ec);
  if (ec) {
    problem = " cannot be opened: its folder cannot be created: " + ec.message();
    return false;
  }
  return true;
}

// Flushes a directory entry so a new file or folder survives a power loss.
void SyncPath(const std::filesystem::path& path) {
  int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

enum class Layout { Empty, Ours, Foreign };

// Reads the tables of the open file; the first read also takes the lock.
int ReadLayout(sqlite3* db, Layout& layout) {
  bool ourTable = false;
  bool otherObjects = false;
  {
    Query q(db, "SELECT type, name FROM sqlite_schema");
    if (q.rc != SQLITE_OK) return q.rc;
    int rc;
    while ((rc = sqlite3_step(q.statement)) == SQLITE_ROW) {
      auto type = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, 0));
      auto name = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, 1));
      if (type && name && std::strcmp(type, "table") == 0 && std::strcmp(name, "entries") == 0) {
        ourTable = true;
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
  if ((applicationId != 0 && applicationId != kApplicationId) || otherObjects) {
    layout = Layout::Foreign;
    return SQLITE_OK;
  }
  if (!ourTable) {
    layout = Layout::Empty;
    return SQLITE_OK;
  }
  Query q(db, "SELECT name, type, pk FROM pragma_table_info('entries') ORDER BY cid");
  if (q.rc != SQLITE_OK) return q.rc;
  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "ANY", 0}};
  size_t count = 0;
  bool matches = true;
  int rc;
  while ((rc = sqlite3_step(q.statement)) == SQLITE_ROW) {
    auto name = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, 0));
    auto type = reinterpret_cast<const char*>(sqlite3_column_text(q.statement, 1));
    int pk = sqlite3_column_int(q.statement, 2);
    if (count >= std::size(kColumns) || !name || !type || std::strcmp(name, kColumns[count].name) != 0 ||
        std::strcmp(type, kColumns[count].type) != 0 || pk != kColumns[count].pk) {
      matches = false;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) return rc;
  layout = matches && count == std::size(kColumns) ? Layout::Ours : Layout::Foreign;
  return SQLITE_OK;
}

// Runs one statement that returns at most a row; `text` receives its first column if asked.
int Execute(sqlite3* db, const char* sql, std::string* text = nullptr) {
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

// The reason for a failed SQLite call while opening, after "store <path>".
std::string OpenProblem(sqlite3* db, int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return " is in use by another copy of the game";
    case SQLITE_NOTADB:
      return " is not a store file (not an SQLite database)";
    default:
      break;
  }
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int systemError = db ? sqlite3_system_errno(db) : 0;
  if (systemError != 0 && ((rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_IOERR)) {
    reason += " (" + ErrnoText(systemError) + ")";
  }
  return " cannot be opened: " + reason;
}

// Sets the store up in a file that holds our table or nothing yet: WAL journal, durable commits,
// the table, and the write lock, which the exclusive locking mode keeps until the store closes.
int SetUp(sqlite3* db, Layout layout, std::string& problem) {
  int rc = Execute(db, "PRAGMA synchronous=FULL");
  std::string mode;
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA journal_mode", &mode);
  // A file with nothing in it yet goes to WAL without a rollback journal, so that a copy killed
  // here leaves no journal behind for the next start to refuse.
  if (rc == SQLITE_OK && layout == Layout::Empty && mode != "wal") rc = Execute(db, "PRAGMA journal_mode=MEMORY");
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc == SQLITE_OK && mode != "wal") {
    problem = " cannot be opened: the WAL journal is not available";
    return SQLITE_ERROR;
  }
  if (rc == SQLITE_OK) rc = Execute(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && layout == Layout::Empty) {
    rc = Execute(db, kCreateTable);
    if (rc == SQLITE_OK) rc = Execute(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
  }
  if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
  if (rc != SQLITE_OK) problem = OpenProblem(db, rc);
  return rc;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "store path is empty";
    return nullptr;
  }
  auto refuse = [&](const std::string& problem) {
    error = "store " + path + problem;
    return nullptr;
  };

  FileCheck check = CheckFile(path);
  if (!check.problem.empty()) return refuse(check.problem);
  std::vector<std::filesystem::path> createdFolders;
  std::string problem;
  if (!check.exists) {
    if (!CreateParents(path, createdFolders, problem)) return refuse(problem);
    // Made here rather than by SQLite, which would report the errno of its read-only retry.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && errno != EEXIST) return refuse(" cannot be opened: " + ErrnoText(errno));
    if (fd >= 0) {
      ::close(fd);  // nothing holds a lock on a file made a moment ago
      check.exists = true;
      check.empty = true;
    } else {
      check = CheckFile(path);  // another copy made it in the meantime
      if (!check.problem.empty()) return refuse(check.problem);
    }
  }

  // Reading a WAL-mode file creates its -wal; one made while looking at a foreign file is removed.
  const std::string walPath = path + "-wal";
  const bool walExisted = Exists(walPath);

  // A leading "./" keeps a relative name from being read as a URI.
  const std::string sqlitePath = path.front() == '/' ? path : "./" + path;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(sqlitePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) {
    problem = OpenProblem(db, rc);
    sqlite3_close(db);
    return refuse(problem);
  }
  sqlite3_busy_timeout(db, 0);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Until the file is known to be ours, closing must not write anything into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Set before the first read, so the WAL index lives in memory (no -shm file) and the first read
  // takes the file lock for good.
  rc = Execute(db, "PRAGMA locking_mode=EXCLUSIVE");
  Layout layout = Layout::Foreign;
  if (rc == SQLITE_OK) rc = ReadLayout(db, layout);
  if (rc != SQLITE_OK || layout == Layout::Foreign) {
    problem = rc != SQLITE_OK ? OpenProblem(db, rc) : " is not a store file (it holds tables of another program)";
    // Only while the read's lock is still held is a new -wal surely ours. The in-memory WAL index
    // of the exclusive mode means there is no -shm, and a read writes no -journal.
    if (rc == SQLITE_OK && !walExisted) ::unlink(walPath.c_str());
    sqlite3_close(db);
    return refuse(problem);
  }

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  rc = SetUp(db, layout, problem);
  struct stat st;
  if (rc == SQLITE_OK && ::stat(path.c_str(), &st) != 0) {
    problem = " cannot be opened: " + ErrnoText(errno);
    rc = SQLITE_CANTOPEN;
  }
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return refuse(problem);
  }
  if (check.empty) {
    // SQLite syncs the file and the WAL; the names of a new file and new folders need their own.
    SyncPath(std::filesystem::path(path).parent_path());
    for (const auto& folder : createdFolders) SyncPath(folder.parent_path());
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
  if (!store->PrepareStatements(problem)) return refuse(problem);
  OpenFiles& files = OpenStores();
  std::lock_guard lock(files.mutex);
  if (!files.ids.insert({st.st_dev, st.st_ino}).second) return refuse(" is already open in this program");
  store->device_ = st.st_dev;
  store->inode_ = st.st_ino;
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : {getValue_, hasKey_, listKeys_, putValue_, deleteKey_, begin_, commit_, rollback_}) {
    sqlite3_finalize(statement);
  }
  // The last close folds the WAL back into the file and removes it.
  sqlite3_close(db_);
  if (inode_ != 0) {
    OpenFiles& files = OpenStores();
    std::lock_guard lock(files.mutex);
    files.ids.erase({static_cast<dev_t>(device_), static_cast<ino_t>(inode_)});
  }
}

bool SqliteStore::PrepareStatements(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&getValue_, "SELECT value FROM entries WHERE key = ?1"},
      {&hasKey_, "SELECT 1 FROM entries WHERE key = ?1"},
      {&listKeys_, "SELECT key FROM entries ORDER BY key"},
      {&putValue_,
       "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&deleteKey_, "DELETE FROM entries WHERE key = ?1"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [slot, sql] : statements) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (rc != SQLITE_OK) {
      error = OpenProblem(db_, rc);
      return false;
    }
  }
  return true;
}

void SqliteStore::LogFailure(const char* action, std::string_view key) const {
  Log::Error("store " + path_ + ": cannot " + action + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
}

std::optional<std::string> SqliteStore::GetText(std::string_view key) const {
  ResetOnExit reset{getValue_};
  if (BindText(getValue_, 1, key) != SQLITE_OK) {
    LogFailure("read", key);
    return std::nullopt;
  }
  int rc = sqlite3_step(getValue_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_type(getValue_, 0) != SQLITE_TEXT) return std::nullopt;
    auto data = reinterpret_cast<const char*>(sqlite3_column_text(getValue_, 0));
    int size = sqlite3_column_bytes(getValue_, 0);
    return data ? std::string(data, static_cast<size_t>(size)) : std::string();
  }
  if (rc != SQLITE_DONE) LogFailure("read", key);
  return std::nullopt;
}

std::optional<int64_t> SqliteStore::GetInt(std::string_view key) const {
  ResetOnExit reset{getValue_};
  if (BindText(getValue_, 1, key) != SQLITE_OK) {
    LogFailure("read", key);
    return std::nullopt;
  }
  int rc = sqlite3_step(getValue_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_type(getValue_, 0) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(getValue_, 0);
  }
  if (rc != SQLITE_DONE) LogFailure("read", key);
  return std::nullopt;
}

bool SqliteStore::HasKey(std::string_view key) const {
  ResetOnExit reset{hasKey_};
  if (BindText(hasKey_, 1, key) != SQLITE_OK) {
    LogFailure("read", key);
    return false;
  }
  int rc = sqlite3_step(hasKey_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key);
  return rc == SQLITE_ROW;
}

std::vector<std::string> SqliteStore::Keys() const {
  ResetOnExit reset{listKeys_};
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(listKeys_)) == SQLITE_ROW) {
    auto data = reinterpret_cast<const char*>(sqlite3_column_text(listKeys_, 0));
    int size = sqlite3_column_bytes(listKeys_, 0);
    keys.emplace_back(data ? std::string(data, static_cast<size_t>(size)) : std::string());
  }
  if (rc != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot list the keys: " + sqlite3_errmsg(db_));
    keys.clear();
  }
  return keys;
}

bool SqliteStore::FinishWrite(sqlite3_stmt* statement, bool bound, std::string_view key) {
  ResetOnExit reset{statement};
  if (!bound || sqlite3_step(statement) != SQLITE_DONE) {
    LogFailure("write", key);
    return false;
  }
  return true;
}

void SqliteStore::RollBack() {
  if (sqlite3_get_autocommit(db_)) return;  // SQLite has already rolled the transaction back
  sqlite3_step(rollback_);
  sqlite3_reset(rollback_);
}

bool SqliteStore::SetText(std::string_view key, std::string_view text) {
  bool bound = BindText(putValue_, 1, key) == SQLITE_OK && BindText(putValue_, 2, text) == SQLITE_OK;
  return FinishWrite(putValue_, bound, key);
}

bool SqliteStore::SetInt(std::string_view key, int64_t value) {
  bool bound = BindText(putValue_, 1, key) == SQLITE_OK && sqlite3_bind_int64(putValue_, 2, value) == SQLITE_OK;
  return FinishWrite(putValue_, bound, key);
}

bool SqliteStore::DeleteKey(std::string_view key) {
  return FinishWrite(deleteKey_, BindText(deleteKey_, 1, key) == SQLITE_OK, key);
}

bool SqliteStore::SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (entries.empty()) return true;
  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot start a write: " + sqlite3_errmsg(db_));
    return false;
  }
  for (const auto& [key, text] : entries) {
    if (!SetText(key, text)) {
      RollBack();
      return false;
    }
  }
  rc = sqlite3_step(commit_);
  if (rc != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot write " + std::to_string(entries.size()) + " keys: " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(commit_);
  if (rc != SQLITE_DONE) {
    RollBack();
    return false;
  }
  return true;
}
