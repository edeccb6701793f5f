// The key-value store in an SQLite file: opening in two steps (a read-only look, then the file
// opened for writing only when it passed), making a new store, and the reads and writes, each
// through a statement prepared once.
#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/log/log.h"
#include "platform/store/sqlite_file.h"

using namespace sqlite_file;

namespace {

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

// The files this program has open as stores. Opening one again must stop before any look at it:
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
    for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
    return false;
  }
  return true;
}

// Makes a new store at `path`, where there is no file or an empty one: built complete under a
// temporary name, then moved into place, so that a failure (a full disk) leaves nothing behind.
bool CreateStore(const std::string& path, bool replaceEmpty, std::string& problem, Refusal& why) {
  std::vector<std::filesystem::path> createdFolders;
  why = Refusal::Unavailable;
  if (!CreateParents(path, createdFolders, problem)) return false;
  auto undoFolders = [&] {
    for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it) ::rmdir(it->c_str());
  };
  const std::string temp = TemporaryName(path);
  RemoveWithSideFiles(temp);  // left by a copy of this process id that was killed while creating
  if (!BuildStoreFile(temp, {}, problem)) {
    undoFolders();
    return false;
  }
  // A log without its file would be read into the new one; it belongs to no store any more.
  const std::string wal = path + "-wal";
  struct stat st;
  if (::lstat(wal.c_str(), &st) == 0) {
    if (st.st_size == 0) {
      ::unlink(wal.c_str());
    } else {
      ::rename(wal.c_str(), (path + "-wal.orphaned-" + UtcStamp()).c_str());
    }
  }
  const int placed = replaceEmpty ? ::rename(temp.c_str(), path.c_str()) : ::link(temp.c_str(), path.c_str());
  const int placeError = errno;
  if (!replaceEmpty) ::unlink(temp.c_str());
  if (placed != 0) {
    if (replaceEmpty) ::unlink(temp.c_str());
    undoFolders();
    if (placeError == EEXIST) {
      why = Refusal::None;  // another copy made it in the meantime: look at that one
      return true;
    }
    problem = " cannot be opened: " + ErrnoText(placeError);
    return false;
  }
  SyncFolderOf(path);
  for (const auto& folder : createdFolders) SyncFolderOf(folder.string());
  why = Refusal::None;
  return true;
}

// Opens a file that passed the look for writing: takes the lock, checks again what a -wal adds,
// and sets the connection up. Null with `problem` and `why` set when refused.
sqlite3* OpenForWriting(const std::string& path, std::string& problem, Refusal& why) {
  const std::string walPath = path + "-wal";
  const bool walExisted = Exists(walPath);
  // A leading "./" keeps a relative name from being read as a URI.
  const std::string sqlitePath = path.front() == '/' ? path : "./" + path;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(sqlitePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
  auto refuse = [&](Refusal refusal, std::string text) -> sqlite3* {
    problem = std::move(text);
    why = refusal;
    // Only while the lock is held is a new -wal surely ours. The in-memory WAL index of the
    // exclusive mode means there is no -shm, and nothing was written that needs a -journal.
    if (!walExisted && refusal != Refusal::InUse) ::unlink(walPath.c_str());
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return refuse(RefusalOf(rc), OpenProblem(db, rc));
  Configure(db);
  // Set before the first read, so the WAL index lives in memory (no -shm file) and the first read
  // takes the file lock for good.
  rc = Execute(db, "PRAGMA locking_mode=EXCLUSIVE");
  Layout layout = Layout::Foreign;
  if (rc == SQLITE_OK) rc = ReadLayout(db, layout);
  if (rc != SQLITE_OK) {
    const Refusal refusal = RefusalOf(rc);
    return refuse(refusal == Refusal::Unavailable ? Refusal::Damaged : refusal,
                  refusal == Refusal::Unavailable ? " is damaged: " + std::string(sqlite3_errmsg(db)) : OpenProblem(db, rc));
  }
  if (layout == Layout::Foreign) return refuse(Refusal::Foreign, " is not a store file (it holds tables of another program)");
  if (layout == Layout::Empty) return refuse(Refusal::Damaged, " is damaged: its table is missing");
  if (walExisted) {
    // The look saw the main file alone; the log of a killed session is checked as well.
    std::string damage;
    rc = IntegrityCheck(db, damage);
    if (rc != SQLITE_OK) damage = sqlite3_errmsg(db);
    if (!damage.empty()) return refuse(Refusal::Damaged, " is damaged: " + damage);
  }

  // Sound and ours: from here on the file may be written.
  std::string mode, version;
  // A commit only writes the log; the checkpoint right after it syncs the log, copies it into the
  // main file and syncs that: two syncs per write, and the write is durable when the call returns.
  rc = Execute(db, "PRAGMA synchronous=NORMAL");
  // Every write checkpoints itself; an automatic one would land on whichever frame crossed the limit.
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA wal_autocheckpoint=0");
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc == SQLITE_OK && mode != "wal") return refuse(Refusal::Unavailable, " cannot be opened: the WAL journal is not available");
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA user_version", &version);
  if (rc == SQLITE_OK && version == "0") {
    rc = Execute(db, ("PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion)).c_str());
  }
  // A killed session's commits go into the main file now, not at the next write.
  if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) return refuse(RefusalOf(rc), OpenProblem(db, rc));
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return db;
}

// Opens a file that passed the look for reading only. Without a -wal the look's own kind of
// connection serves (no lock, no side file). With one, SQLite would need to write beside the file to
// read its log, so the pair is copied into `scratch` (a private folder) and the copy is opened.
sqlite3* OpenForReading(const std::string& path, const std::string& scratch, std::string& problem, Refusal& why) {
  std::string file = path;
  std::string uri = FileUri(path, "?mode=ro&immutable=1");
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
  if (!scratch.empty()) {
    file = scratch + "/store.db";
    if (!CopyFile(path, file) || !CopyFile(path + "-wal", file + "-wal")) {
      why = Refusal::Unavailable;
      problem = " cannot be read: copying it failed";
      return nullptr;
    }
    uri = FileUri(file, "");
    flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    Configure(db);
    if (!scratch.empty()) rc = Execute(db, "PRAGMA locking_mode=EXCLUSIVE");
    Layout layout = Layout::Foreign;
    if (rc == SQLITE_OK) rc = ReadLayout(db, layout);
    std::string damage;
    if (rc == SQLITE_OK && !scratch.empty()) rc = IntegrityCheck(db, damage);
    // Nothing may write through this connection, not even into the copy.
    if (rc == SQLITE_OK && !scratch.empty()) rc = Execute(db, "PRAGMA query_only=1");
    if (rc == SQLITE_OK && layout == Layout::Ours && damage.empty()) return db;
    if (rc == SQLITE_OK) {
      why = layout == Layout::Foreign ? Refusal::Foreign : Refusal::Damaged;
      problem = layout == Layout::Foreign ? " is not a store file (it holds tables of another program)"
                                          : " is damaged: " + (damage.empty() ? std::string("its table is missing") : damage);
      sqlite3_close(db);
      return nullptr;
    }
  }
  why = RefusalOf(rc);
  problem = OpenProblem(db, rc);
  if (why == Refusal::Unavailable && db) {
    why = Refusal::Damaged;
    problem = " is damaged: " + std::string(sqlite3_errmsg(db));
  }
  sqlite3_close(db);
  return nullptr;
}

// A private folder for copies, removed again by the store that uses it.
std::string MakeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cashlane-store.XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& given, std::string& error, Refusal* why) {
  const std::string path = FileBehindLinks(given);
  Refusal ignored;
  Refusal& refusal = why ? *why : ignored;
  refusal = Refusal::None;
  if (path.empty()) {
    error = "store path is empty";
    refusal = Refusal::Unavailable;
    return nullptr;
  }
  auto refuse = [&](Refusal kind, const std::string& problem) {
    error = OneLine("store " + path + problem);
    refusal = kind;
    return nullptr;
  };

  PathState state = LookAtPath(path);
  if (state.refusal != Refusal::None) return refuse(state.refusal, state.problem);
  if (state.kind != PathState::Kind::Missing && IsOpenHere(state.id)) {
    return refuse(Refusal::Unavailable, " is already open in this program");
  }
  if (state.kind != PathState::Kind::File) {
    std::string problem;
    Refusal made = Refusal::None;
    if (!CreateStore(path, state.kind == PathState::Kind::Empty, problem, made)) return refuse(made, problem);
    state = LookAtPath(path);
    if (state.refusal != Refusal::None) return refuse(state.refusal, state.problem);
    if (state.kind != PathState::Kind::File) return refuse(Refusal::Unavailable, " cannot be created: it vanished");
    if (IsOpenHere(state.id)) return refuse(Refusal::Unavailable, " is already open in this program");
  }
  // Opening for writing changes nothing, and tells a read-only file apart before SQLite would
  // quietly fall back to reading.
  if (::access(path.c_str(), R_OK | W_OK) != 0) return refuse(Refusal::Unavailable, " cannot be opened: " + ErrnoText(errno));
  // A running copy may be in the middle of a write, which the look would take for damage.
  if (LockedByAnother(path)) return refuse(Refusal::InUse, " is in use by another copy of the game");

  Look look = LookInside(path);
  if (look.refusal != Refusal::None) return refuse(look.refusal, look.problem);
  std::string problem;
  Refusal opened = Refusal::None;
  sqlite3* db = OpenForWriting(path, problem, opened);
  if (!db) return refuse(opened, problem);

  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
  if (!store->PrepareStatements(problem)) return refuse(Refusal::Unavailable, problem);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return refuse(Refusal::Unavailable, " cannot be opened: " + ErrnoText(errno));
  if (!store->Register(st.st_dev, st.st_ino)) return refuse(Refusal::Unavailable, " is already open in this program");
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenToRead(const std::string& given, std::string& error, Refusal* why) {
  const std::string path = FileBehindLinks(given);
  Refusal ignored;
  Refusal& refusal = why ? *why : ignored;
  refusal = Refusal::None;
  auto refuse = [&](Refusal kind, const std::string& problem) {
    error = OneLine("store " + path + problem);
    refusal = kind;
    return nullptr;
  };
  if (path.empty()) return refuse(Refusal::Unavailable, " cannot be opened: the path is empty");
  PathState state = LookAtPath(path);
  if (state.refusal != Refusal::None) return refuse(state.refusal, state.problem);
  if (state.kind == PathState::Kind::Missing) return refuse(Refusal::Missing, " does not exist");
  if (state.kind == PathState::Kind::Empty) return refuse(Refusal::Empty, " is an empty file");
  if (IsOpenHere(state.id)) return refuse(Refusal::Unavailable, " is already open in this program");
  if (LockedByAnother(path)) return refuse(Refusal::InUse, " is in use by another copy of the game");
  Look look = LookInside(path);
  if (look.refusal != Refusal::None) return refuse(look.refusal, look.problem);
  std::string scratch;
  if (Exists(path + "-wal")) {
    scratch = MakeScratchFolder();
    if (scratch.empty()) return refuse(Refusal::Unavailable, " cannot be read: no temporary folder: " + ErrnoText(errno));
  }
  std::string problem;
  Refusal opened = Refusal::None;
  sqlite3* db = OpenForReading(path, scratch, problem, opened);
  if (!db) {
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return refuse(opened, problem);
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
  store->scratch_ = scratch;
  if (!store->PrepareStatements(problem)) return refuse(Refusal::Unavailable, problem);
  if (!store->Register(state.id.first, state.id.second)) return refuse(Refusal::Unavailable, " is already open in this program");
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : {getValue_, listKeys_, putValue_, deleteKey_, begin_, commit_, rollback_}) {
    sqlite3_finalize(statement);
  }
  // The last close folds the WAL back into the file and removes it.
  sqlite3_close(db_);
  if (!scratch_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
  if (inode_ != 0) {
    OpenFiles& files = OpenStores();
    std::lock_guard lock(files.mutex);
    files.ids.erase({static_cast<dev_t>(device_), static_cast<ino_t>(inode_)});
  }
}

bool SqliteStore::Register(uint64_t device, uint64_t inode) {
  OpenFiles& files = OpenStores();
  std::lock_guard lock(files.mutex);
  if (!files.ids.insert({static_cast<dev_t>(device), static_cast<ino_t>(inode)}).second) return false;
  device_ = device;
  inode_ = inode;
  return true;
}

bool SqliteStore::PrepareStatements(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&getValue_, "SELECT value FROM entries WHERE key = ?1"},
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
  Log::Error(OneLine("store " + path_ + ": cannot " + action + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_)));
}

StoredEntry SqliteStore::Read(std::string_view key) const {
  ResetOnExit reset{getValue_};
  StoredEntry entry;
  auto unreadable = [&] {
    entry.kind = StoredEntry::Kind::Unreadable;
    entry.problem = OneLine(sqlite3_errmsg(db_));
    LogFailure("read", key);
    return entry;
  };
  if (BindText(getValue_, 1, key) != SQLITE_OK) return unreadable();
  const int rc = sqlite3_step(getValue_);
  if (rc == SQLITE_DONE) return entry;
  if (rc != SQLITE_ROW) return unreadable();
  const int type = sqlite3_column_type(getValue_, 0);
  if (type == SQLITE_INTEGER) {
    entry.kind = StoredEntry::Kind::Integer;
    entry.integer = sqlite3_column_int64(getValue_, 0);
    return entry;
  }
  const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(getValue_, 0) : sqlite3_column_text(getValue_, 0);
  const int size = sqlite3_column_bytes(getValue_, 0);
  if (!data && size > 0) return unreadable();  // out of memory
  entry.text.assign(static_cast<const char*>(data ? data : ""), static_cast<size_t>(size));
  switch (type) {
    case SQLITE_TEXT:
      entry.kind = StoredEntry::Kind::Text;
      break;
    case SQLITE_BLOB:
      entry.kind = StoredEntry::Kind::Other;
      entry.problem = "a blob of " + std::to_string(size) + " bytes";
      break;
    case SQLITE_FLOAT:
      entry.kind = StoredEntry::Kind::Other;
      entry.problem = "a real number";
      break;
    default:
      entry.kind = StoredEntry::Kind::Other;
      entry.problem = "a null value";
      break;
  }
  return entry;
}

std::optional<std::vector<std::string>> SqliteStore::ListKeys() const {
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
    return std::nullopt;
  }
  return keys;
}

bool SqliteStore::StepWrite(sqlite3_stmt* statement, bool bound, std::string_view key) {
  ResetOnExit reset{statement};
  if (!bound || sqlite3_step(statement) != SQLITE_DONE) {
    LogFailure("write", key);
    return false;
  }
  return true;
}

bool SqliteStore::FinishWrite(sqlite3_stmt* statement, bool bound, std::string_view key) {
  if (!StepWrite(statement, bound, key)) return false;
  Checkpoint();
  return true;
}

void SqliteStore::Checkpoint() {
  int logFrames = 0, copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (rc == SQLITE_OK && copiedFrames == logFrames) return;
  const std::string reason = rc == SQLITE_OK ? "not every page was copied" : OneLine(sqlite3_errmsg(db_));
  // The commit did not sync the log (the checkpoint was to): sync it here, so the write is durable
  // in the log at least. Closing this descriptor drops no lock: SQLite locks only the main file.
  const std::string wal = path_ + "-wal";
  const int fd = ::open(wal.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (synced) {
    Log::Warning("store " + path_ + ": the last write is kept in " + wal + " only for now; copying it into the main file failed: " + reason);
  } else {
    Log::Error("store " + path_ + ": the last write may not survive a power loss: neither the main file nor " + wal +
               " could be synced (" + reason + ")");
  }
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
    const bool bound = BindText(putValue_, 1, key) == SQLITE_OK && BindText(putValue_, 2, text) == SQLITE_OK;
    if (!StepWrite(putValue_, bound, key)) {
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
  Checkpoint();
  return true;
}
