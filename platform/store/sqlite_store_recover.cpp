// Recovering a damaged store: the damaged file is kept next to it, and a new store holds every
// entry SQLite can still read from it, and what the caller's search finds in its raw bytes.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/core/date_time.h"
#include "platform/files/input_file.h"
#include "platform/log/log.h"
#include "platform/store/file_sync.h"
#include "platform/store/sqlite_file.h"
#include "platform/store/sqlite_raw_pages.h"
#include "platform/store/sqlite_store.h"

using namespace sqlite_file;

namespace {

// Reads the entry in columns 0 (key) and 1 (value) of the current row.
Row TakeRow(sqlite3_stmt* statement) {
  Row row;
  auto key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  row.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
  row.type = sqlite3_column_type(statement, 1);
  switch (row.type) {
    case SQLITE_INTEGER:
      row.integer = sqlite3_column_int64(statement, 1);
      break;
    case SQLITE_FLOAT:
      row.real = sqlite3_column_double(statement, 1);
      break;
    default: {
      const void* data = row.type == SQLITE_BLOB ? sqlite3_column_blob(statement, 1) : sqlite3_column_text(statement, 1);
      row.bytes.assign(static_cast<const char*>(data ? data : ""), static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
      if (row.type != SQLITE_BLOB) row.type = SQLITE_TEXT;
    }
  }
  return row;
}

// Collects the rows a statement gives until it ends or meets a damaged page.
void Collect(sqlite3* db, const char* sql, const std::string* key, std::map<std::string, Row>& rows) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return;
  if (key) sqlite3_bind_text64(statement, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
  // A damaged b-tree can loop back on itself; a store holds a handful of keys.
  for (int n = 0; n < 1'000'000 && sqlite3_step(statement) == SQLITE_ROW; ++n) {
    Row row = TakeRow(statement);
    rows.try_emplace(row.key, std::move(row));
  }
  sqlite3_finalize(statement);
}

// Every entry that can still be read: in key order up to the first damaged page, in reverse key
// order from the other end, and the keys of note one by one (a lookup walks its own path down).
void Salvage(sqlite3* db, const std::vector<std::string>& keysOfNote, std::map<std::string, Row>& rows) {
  for (const std::string& key : keysOfNote) Collect(db, "SELECT key, value FROM entries WHERE key = ?1", &key, rows);
  Collect(db, "SELECT key, value FROM entries ORDER BY key", nullptr, rows);
  Collect(db, "SELECT key, value FROM entries ORDER BY key DESC", nullptr, rows);
}

// The most of a damaged file (and of its log) read for the search of its raw bytes.
constexpr uint64_t kMaxRawBytes = 64u << 20;

// The reason inside "... (reason)", or the whole text without its leading " is ".
std::string Inner(const std::string& problem) {
  const size_t open = problem.find('(');
  if (open != std::string::npos && problem.back() == ')') return problem.substr(open + 1, problem.size() - open - 2);
  const std::string is = " is ";
  return problem.compare(0, is.size(), is) == 0 ? problem.substr(is.size()) : problem;
}

// Asks the caller's search for the text of the first key of note among everything that may hold
// it; puts the text it picks into `rows`. Returns the search's note, "" when it kept what was read.
std::string SearchRawBytes(const StoreRecoveryHelp& help, const std::vector<std::string>& keysOfNote,
                           const std::string& mainBytes, const std::string& walBytes, std::map<std::string, Row>& rows) {
  const std::string& key = keysOfNote.front();
  const auto readRow = rows.find(key);
  const std::string* read = readRow != rows.end() && readRow->second.type == SQLITE_TEXT ? &readRow->second.bytes : nullptr;
  std::vector<std::string> candidates;
  for (const std::string& noted : keysOfNote) {
    const auto it = rows.find(noted);
    if (it != rows.end() && it->second.type == SQLITE_TEXT) candidates.push_back(it->second.bytes);
  }
  for (std::string& text : sqlite_raw::TextsUnderKeys(mainBytes, walBytes, keysOfNote)) candidates.push_back(std::move(text));
  candidates.push_back(walBytes);
  candidates.push_back(mainBytes);
  std::string note;
  std::optional<std::string> chosen = help.choose(read, candidates, note);
  if (!chosen) return {};
  Row row;
  row.key = key;
  row.type = SQLITE_TEXT;
  row.bytes = std::move(*chosen);
  rows[key] = std::move(row);
  return note.empty() ? "found in the damaged file's raw bytes" : note;
}

// A free name for the damaged copy next to `path`.
std::string AsideName(const std::string& path) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string name = base;
  for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-journal"); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Recover(const std::string& given, const std::vector<std::string>& keysOfNote,
                                                  std::string& error, std::string& report, const StoreRecoveryHelp& help) {
  const std::string path = FileBehindLinks(given);
  auto fail = [&](const std::string& problem) {
    error = Log::OneLine("store " + path + problem);
    return nullptr;
  };
  PathState state = LookAtPath(path);
  const bool takenAsOurs = help.fileIsOurs && state.refusal == Refusal::Foreign;
  if (state.refusal != Refusal::None && !takenAsOurs) return fail(state.problem);
  if (state.kind != PathState::Kind::File && !takenAsOurs) return fail(" is not damaged: it holds nothing yet");
  const Look look = takenAsOurs ? Look{Refusal::Foreign, state.problem} : LookInside(path);
  const bool foreign = look.refusal == Refusal::Foreign && help.fileIsOurs;
  if (look.refusal != Refusal::None && look.refusal != Refusal::Damaged && !foreign) return fail(look.problem);

  // The raw bytes, read before SQLite takes its lock: closing any other descriptor of the file
  // would drop that lock.
  const std::string walPath = path + "-wal";
  const bool walExisted = Exists(walPath);
  std::string mainBytes, walBytes;
  if (help.choose) {
    mainBytes = ReadInputFile(path, kMaxRawBytes).text;
    if (walExisted) walBytes = ReadInputFile(walPath, kMaxRawBytes).text;
  }

  struct Closer {
    sqlite3* db = nullptr;
    ~Closer() { sqlite3_close(db); }
  } closeLocked, closeMain;
  std::string damage = look.problem;
  std::map<std::string, Row> rows;
  if (foreign) {
    // Not a store file any more: SQLite is not given it to write (it would roll a journal into
    // it); only asked whether a running copy holds it.
    if (LockedByAnother(path)) return fail(" is in use by another copy of the game");
    damage = " is damaged: it cannot be read as a store any more (" + Inner(look.problem) + ")";
  } else {
    // The lock, so that no other copy of the game works on the file meanwhile; and the view with
    // the log, which may hold newer entries than the main file.
    int rc = sqlite3_open_v2(SqlitePath(path).c_str(), &closeLocked.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    sqlite3* locked = closeLocked.db;
    if (rc != SQLITE_OK) return fail(OpenProblem(locked, rc));
    Configure(locked);
    Execute(locked, "PRAGMA locking_mode=EXCLUSIVE");
    Layout layout = Layout::Foreign;
    rc = ReadLayout(locked, layout);
    if (RefusalOf(rc) == Refusal::InUse) return fail(OpenProblem(locked, rc));
    if (damage.empty()) {
      std::string complaint;
      const int checked = rc == SQLITE_OK ? IntegrityCheck(locked, complaint) : rc;
      if (checked != SQLITE_OK) complaint = sqlite3_errmsg(locked);
      if (complaint.empty() && layout == Layout::Ours) {
        if (!walExisted) ::unlink(walPath.c_str());  // made by the read above, while the lock is held
        return fail(" is not damaged");
      }
      damage = " is damaged: " + complaint;
    }
    Salvage(locked, keysOfNote, rows);
  }
  // The main file alone, as the last checkpoint left it, for what the log's pages hide.
  if (sqlite3_open_v2(FileUri(path, "?mode=ro&immutable=1").c_str(), &closeMain.db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr) == SQLITE_OK) {
    Configure(closeMain.db);
    Salvage(closeMain.db, keysOfNote, rows);
  }
  std::string chosenNote;
  if (help.choose && !keysOfNote.empty()) chosenNote = SearchRawBytes(help, keysOfNote, mainBytes, walBytes, rows);
  std::vector<Row> recovered;
  for (auto& [key, row] : rows) recovered.push_back(row);

  const std::string temp = TemporaryName(path);
  RemoveWithSideFiles(temp);
  std::string problem;
  if (!BuildStoreFile(temp, recovered, problem)) {
    if (!walExisted) ::unlink(walPath.c_str());
    return fail(" is damaged, and a new store for what it held" + problem);
  }

  // The damaged file and its side files move aside together, as a set SQLite can still open; the
  // log and the journal go first, so that neither can ever be read into the new file.
  const std::string aside = AsideName(path);
  std::vector<std::string> movedAside;
  auto undo = [&] {
    for (auto it = movedAside.rbegin(); it != movedAside.rend(); ++it) ::rename((aside + *it).c_str(), (path + *it).c_str());
  };
  for (const char* suffix : {"-wal", "-journal"}) {
    const std::string side = path + suffix;
    struct stat st;
    if (::lstat(side.c_str(), &st) != 0) continue;
    const bool ours = suffix == std::string("-wal") && !walExisted && st.st_size == 0;  // made by the look above
    if (ours ? ::unlink(side.c_str()) != 0 : ::rename(side.c_str(), (aside + suffix).c_str()) != 0) {
      const int moveError = errno;
      undo();
      RemoveWithSideFiles(temp);
      return fail(std::string(" is damaged, and its ") + (suffix == std::string("-wal") ? "log" : "journal") +
                  " cannot be moved aside: " + ErrnoText(moveError));
    }
    if (!ours) movedAside.push_back(suffix);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    const int moveError = errno;
    undo();
    RemoveWithSideFiles(temp);
    return fail(" is damaged, and it cannot be moved aside: " + ErrnoText(moveError));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int moveError = errno;
    RemoveWithSideFiles(temp);
    return fail(" was damaged and is kept as " + aside + ", but the new store cannot be put in its place: " +
                ErrnoText(moveError));
  }
  SyncFolderOf(path);
  FileSync::Committed(path);  // the new store, in the browser's storage too
  sqlite3_close(closeLocked.db);
  closeLocked.db = nullptr;

  std::unique_ptr<SqliteStore> store = Open(path, error);
  if (!store) return nullptr;
  const std::string prefix = " is damaged: ";
  const std::string detail = damage.compare(0, prefix.size(), prefix) == 0 ? damage.substr(prefix.size()) : damage;
  report = "store " + path + " was damaged (" + detail + "); the damaged file is kept as " + aside + "; " +
           std::to_string(recovered.size()) + (recovered.size() == 1 ? " entry was" : " entries were") +
           " recovered into a new store";
  for (const std::string& key : keysOfNote) {
    report += std::string(", \"") + key + "\" ";
    if (key == keysOfNote.front() && !chosenNote.empty()) {
      report += chosenNote;
    } else {
      report += rows.count(key) ? "recovered" : "not found";
    }
  }
  report = Log::OneLine(report);
  return store;
}
