// The key-value store in an SQLite file, opening and lifetime: a read-only look first, the file
// opened for writing only when it passed, a new store made complete under a temporary name, the
// process-wide list of files open as stores, and the statements prepared once per store.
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

#include "platform/core/date_time.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_file.h"

using namespace sqlite_file;

namespace {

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
  int placed = replaceEmpty ? ::rename(temp.c_str(), path.c_str()) : ::link(temp.c_str(), path.c_str());
  int placeError = errno;
  // A file system without hard links (the browser's): no other process shares it, so a look
  // before the move does what the link does.
  if (placed != 0 && !replaceEmpty && (placeError == EMLINK || placeError == EPERM || placeError == ENOSYS)) {
    if (::lstat(path.c_str(), &st) == 0) {
      placeError = EEXIST;
    } else {
      placed = ::rename(temp.c_str(), path.c_str());
      placeError = errno;
    }
  }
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
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(SqlitePath(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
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
    // A file that cannot be opened beside the store (its log) is a place problem, not damage.
    const Refusal refusal = RefusalOf(rc);
    const bool damaged = refusal == Refusal::Unavailable && (rc & 0xFF) != SQLITE_CANTOPEN;
    return refuse(damaged ? Refusal::Damaged : refusal,
                  damaged ? " is damaged: " + std::string(sqlite3_errmsg(db)) : OpenProblem(db, rc));
  }
  if (layout != Layout::Ours) {
    Look refused = RefusalOfLayout(layout);
    return refuse(refused.refusal, std::move(refused.problem));
  }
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
      // A foreign layout outweighs a complaint; for a file of ours the complaint is the reason.
      Look refused = layout != Layout::Foreign && !damage.empty() ? Look{Refusal::Damaged, " is damaged: " + damage}
                                                                   : RefusalOfLayout(layout);
      why = refused.refusal;
      problem = std::move(refused.problem);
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
    error = Log::OneLine("store " + path + problem);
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
  // SQLite keeps the store's log next to it: a folder it cannot write in makes the store unusable,
  // not damaged.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const std::string where = folder.empty() ? "." : folder.string();
  if (::access(where.c_str(), W_OK | X_OK) != 0) {
    return refuse(Refusal::Unavailable,
                  " cannot be opened: its folder " + where + " cannot be written (" + ErrnoText(errno) +
                      "), and the store keeps its log there");
  }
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
    error = Log::OneLine("store " + path + problem);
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

