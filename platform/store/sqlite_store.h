// The key-value store in an SQLite file: one table, WAL journal and a checkpoint after every write
// that syncs the log and the main file (a write is durable when the call returns, and the main
// file alone holds it, for a backup that copies only that file), exclusive locking (a second
// process on the same file is refused at once).
//
// Opening takes two steps. First a read-only look at the file, which writes and creates nothing:
// the header, our application id and schema version, the table, and SQLite's integrity_check. A file
// of another program, of a newer version of the game or damaged is refused there, byte for byte
// unchanged, with its side files. Only a file that passes is opened for writing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

// What the caller of Recover knows that SQLite does not.
struct StoreRecoveryHelp {
  // The path is the game's own (its default store, in a folder nothing else writes in): a file
  // there that is not a store at all (Refusal::Foreign: its first page is gone, say) is taken
  // for a damaged one of ours, kept aside and recovered from as well.
  bool fileIsOurs = false;
  // For the first of the keys of note: picks the text to keep under it when what SQLite still
  // reads there is not usable. `read` is what SQLite read (null when nothing); `candidates` are
  // texts that may hold it, likeliest first: what SQLite read under the keys of note, the texts
  // stored under them found in the file's raw pages and its log's frames, then the bytes of the
  // log and of the file, whole. Returns the text to keep (nullopt: keep `read`) and sets `note`,
  // which the report adds. Empty: no search.
  std::function<std::optional<std::string>(const std::string* read, const std::vector<std::string>& candidates,
                                           std::string& note)>
      choose;
};

class SqliteStore final : public KeyValueStore {
 public:
  // The store layout this version writes (PRAGMA user_version); 0 marks a store of the first
  // version, which has the same layout.
  static constexpr int kSchemaVersion = 1;

  // Why no store was opened.
  enum class Refusal {
    None,
    Missing,      // OpenToRead only: there is no file at the path
    Empty,        // OpenToRead only: the file has no bytes (a new store would be made in it)
    Foreign,      // not a store of this game
    Newer,        // a store of a newer version of the game
    Damaged,      // a store of this game that SQLite finds damaged: see Recover
    InUse,        // another copy of the game has it open
    Unavailable,  // the path cannot be used (a folder, no permission, a full disk, ...)
  };

  // Opens or creates the store at `path`. On failure returns null, sets `error` to one line naming
  // the path and the reason ("... is not a store file", "... is damaged: ...", "... is in use by
  // another copy of the game", ...) and `why` to the kind of refusal; a refused file is left as it
  // was, and so are the files next to it. A new store is made under a temporary name and moved into
  // place complete, so a failed creation leaves nothing behind. Open logs nothing itself.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error, Refusal* why = nullptr);

  // Opens an existing store for reading only; creates and changes nothing, not even a file the
  // game would take as a new store (Refusal::Missing, Refusal::Empty). Writes through it fail.
  static std::unique_ptr<SqliteStore> OpenToRead(const std::string& path, std::string& error,
                                                 Refusal* why = nullptr);

  // For a store that Open refused as damaged: keeps the file (and its -wal and -journal) next to it
  // under "<path>.damaged-<UTC time>", makes a new store at the path holding every entry that could
  // still be read, and opens it. `report` becomes one line that says what was damaged, where the
  // copy is, how many entries were recovered and, for each of `keysOfNote`, whether it was found
  // (and from where, when `help.choose` picked its text). On failure returns null with `error` set, and
  // the damaged file stays where it was.
  static std::unique_ptr<SqliteStore> Recover(const std::string& path, const std::vector<std::string>& keysOfNote,
                                              std::string& error, std::string& report,
                                              const StoreRecoveryHelp& help = {});

  ~SqliteStore() override;

  StoredEntry Read(std::string_view key) const override;
  std::optional<std::vector<std::string>> ListKeys() const override;
  bool SetText(std::string_view key, std::string_view text) override;
  bool SetInt(std::string_view key, int64_t value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) override;

  const std::string& path() const { return path_; }

 private:
  SqliteStore(sqlite3* db, std::string path);
  // Prepares the statements kept for the store's lifetime; false (with `error` set) on failure.
  bool PrepareStatements(std::string& error);
  // Registers the open file so that a second Open in this process is refused; false if it is open.
  bool Register(uint64_t device, uint64_t inode);
  // Steps a write statement whose parameters were bound (`bound` false when binding failed) and
  // resets it; logs and returns false on failure.
  bool StepWrite(sqlite3_stmt* statement, bool bound, std::string_view key);
  // Ends a single-statement write: steps it, then copies the log into the main file.
  bool FinishWrite(sqlite3_stmt* statement, bool bound, std::string_view key);
  // Syncs the committed log, copies it into the main file and syncs that; on a failure the log is
  // synced alone (the write stays durable there) and a line is logged.
  void Checkpoint();
  // Ends a failed multi-key write so that nothing of it stays.
  void RollBack();
  // One error line naming the key and SQLite's reason; never the value.
  void LogFailure(const char* action, std::string_view key) const;

  sqlite3* db_;
  std::string path_;
  // The file's device and inode, registered while open so that a second Open here is refused.
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  // OpenToRead of a store with a log: the private folder holding the copy that is read.
  std::string scratch_;
  // Prepared once in Open, finalised in the destructor.
  sqlite3_stmt* getValue_ = nullptr;
  sqlite3_stmt* listKeys_ = nullptr;
  sqlite3_stmt* putValue_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};
