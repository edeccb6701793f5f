// The key-value store in an SQLite file: reads and writes, each through a statement prepared
// once, and the checkpoint after every write. Opening the file is in sqlite_store_open.cpp.
#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/file_sync.h"
#include "platform/store/sqlite_file.h"

using namespace sqlite_file;

namespace {

// Leaves a kept statement ready for its next use, whatever way the call ends.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    // A reset keeps the bindings, and BindText leaves them pointing at the caller's bytes, so they
    // are cleared as well.
    sqlite3_clear_bindings(statement);
  }
};

// Binds without copying: the text outlives the step, and the bindings are cleared right after it.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  static const char kEmpty[] = "";
  // A null pointer would bind SQL NULL instead of an empty text, and `key = NULL` matches no row.
  const char* data = text.data() ? text.data() : kEmpty;
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void SqliteStore::LogFailure(const char* action, std::string_view key) const {
  // sqlite3_errmsg describes the connection's latest call, so this has to run before anything else
  // uses db_.
  Log::Error(Log::OneLine("store " + path_ + ": cannot " + action + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_)));
}

StoredEntry SqliteStore::Read(std::string_view key) const {
  // Declared first, so the reset runs last, after the column data is copied and the error text is
  // read.
  ResetOnExit reset{getValue_};
  StoredEntry entry;
  auto unreadable = [&] {
    entry.kind = StoredEntry::Kind::Unreadable;
    entry.problem = Log::OneLine(sqlite3_errmsg(db_));
    LogFailure("read", key);
    return entry;
  };
  if (BindText(getValue_, 1, key) != SQLITE_OK) return unreadable();
  const int rc = sqlite3_step(getValue_);
  // No row for the key is not a failure: the entry goes back as it was constructed, with nothing
  // logged.
  if (rc == SQLITE_DONE) return entry;
  if (rc != SQLITE_ROW) return unreadable();
  // Taken before any column is fetched as text, because that conversion leaves the reported type
  // undefined.
  const int type = sqlite3_column_type(getValue_, 0);
  if (type == SQLITE_INTEGER) {
    entry.kind = StoredEntry::Kind::Integer;
    entry.integer = sqlite3_column_int64(getValue_, 0);
    return entry;
  }
  const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(getValue_, 0) : sqlite3_column_text(getValue_, 0);
  // Asked for after the fetch, so that it counts the bytes of the converted form. A real 1.5
  // becomes the text "1.5", size 3.
  const int size = sqlite3_column_bytes(getValue_, 0);
  if (!data && size > 0) return unreadable();  // out of memory
  // Null with size 0 is an SQL NULL or an empty blob and gives an empty text. The copy is needed
  // because SQLite's pointer dies with the reset.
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
  // A failure partway drops the keys gathered so far, so a caller never takes a partial list for
  // the whole; an empty store gives an empty list instead.
  if (rc != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot list the keys: " + sqlite3_errmsg(db_));
    return std::nullopt;
  }
  return keys;
}

bool SqliteStore::StepWrite(sqlite3_stmt* statement, bool bound, std::string_view key) {
  ResetOnExit reset{statement};
  // A statement whose binding failed is never stepped, since an unbound parameter would be taken
  // as NULL.
  if (!bound || sqlite3_step(statement) != SQLITE_DONE) {
    LogFailure("write", key);
    return false;
  }
  return true;
}

bool SqliteStore::FinishWrite(sqlite3_stmt* statement, bool bound, std::string_view key) {
  if (!StepWrite(statement, bound, key)) return false;
  // The write is already committed here, so a checkpoint that fails is only logged and the result
  // stays true.
  Checkpoint();
  FileSync::Committed(path_);
  return true;
}

void SqliteStore::Checkpoint() {
  int logFrames = 0, copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  // A passive checkpoint waits for nobody and may return SQLITE_OK with frames left over: 3 copied
  // of 5 goes on to the sync below.
  if (rc == SQLITE_OK && copiedFrames == logFrames) return;
  const std::string reason = rc == SQLITE_OK ? "not every page was copied" : Log::OneLine(sqlite3_errmsg(db_));
  // The commit did not sync the log (the checkpoint was to): sync it here, so the write is durable
  // in the log at least. Closing this descriptor drops no lock: SQLite locks only the main file.
  const std::string wal = path_ + "-wal";
  // Without O_CREAT, a missing log counts as a failed sync instead of being made empty and
  // reported as holding the write.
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

// A transaction left open would make the next BEGIN fail and leave later single writes uncommitted
// inside it.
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
  // Deleting a key that is not there also ends in SQLITE_DONE, so it returns true.
  return FinishWrite(deleteKey_, BindText(deleteKey_, 1, key) == SQLITE_OK, key);
}

bool SqliteStore::SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Nothing to write: no transaction is begun and no checkpoint runs.
  if (entries.empty()) return true;
  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot start a write: " + sqlite3_errmsg(db_));
    return false;
  }
  for (const auto& [key, text] : entries) {
    const bool bound = BindText(putValue_, 1, key) == SQLITE_OK && BindText(putValue_, 2, text) == SQLITE_OK;
    // StepWrite rather than FinishWrite, as a checkpoint cannot run inside the open write
    // transaction. If the second of three entries fails, the first is rolled back too. A key
    // listed twice keeps its later text.
    if (!StepWrite(putValue_, bound, key)) {
      RollBack();
      return false;
    }
  }
  rc = sqlite3_step(commit_);
  if (rc != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot write " + std::to_string(entries.size()) + " keys: " + sqlite3_errmsg(db_));
  }
  // The message above is read before this reset, and the statement is at rest before RollBack
  // runs.
  sqlite3_reset(commit_);
  if (rc != SQLITE_DONE) {
    RollBack();
    return false;
  }
  // One checkpoint serves the whole batch, however many entries it holds.
  Checkpoint();
  FileSync::Committed(path_);
  return true;
}
