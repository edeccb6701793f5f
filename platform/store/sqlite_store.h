// The key-value store in an SQLite file: one table, WAL journal with synchronous=FULL (a write
// is durable when the call returns), exclusive locking (a second process on the same file is
// refused at once).
#pragma once

#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store at `path`. On failure returns null and sets `error` to one line
  // naming the path and the reason ("... is not a store file", "... is in use by another copy of
  // the game", "... is already open in this program", "... cannot be opened: ..."); a file that is
  // not a store is left untouched, and no side file is left next to it. Open logs nothing itself.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
  ~SqliteStore() override;

  std::optional<std::string> GetText(std::string_view key) const override;
  std::optional<int64_t> GetInt(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  bool SetText(std::string_view key, std::string_view text) override;
  bool SetInt(std::string_view key, int64_t value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) override;

  const std::string& path() const { return path_; }

 private:
  SqliteStore(sqlite3* db, std::string path);
  // Prepares the statements kept for the store's lifetime; false (with `error` set) on failure.
  bool PrepareStatements(std::string& error);
  // Steps a write statement whose parameters were bound (`bound` false when binding failed) and
  // resets it; logs and returns false on failure.
  bool FinishWrite(sqlite3_stmt* statement, bool bound, std::string_view key);
  // Ends a failed multi-key write so that nothing of it stays.
  void RollBack();
  // One error line naming the key and SQLite's reason; never the value.
  void LogFailure(const char* action, std::string_view key) const;

  sqlite3* db_;
  std::string path_;
  // The file's device and inode, registered while open so that a second Open here is refused.
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  // Prepared once in Open, finalised in the destructor.
  sqlite3_stmt* getValue_ = nullptr;
  sqlite3_stmt* hasKey_ = nullptr;
  sqlite3_stmt* listKeys_ = nullptr;
  sqlite3_stmt* putValue_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};
