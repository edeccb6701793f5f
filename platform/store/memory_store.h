// An in-memory key-value store for tests and tools; it forgets everything when destroyed.
#pragma once

#include <map>

#include "platform/store/key_value_store.h"

class MemoryStore final : public KeyValueStore {
 public:
  StoredEntry Read(std::string_view key) const override;
  std::optional<std::vector<std::string>> ListKeys() const override;
  bool SetText(std::string_view key, std::string_view text) override;
  bool SetInt(std::string_view key, int64_t value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) override;

  // Puts any entry in place, as a damaged file or another program would leave it (an unreadable
  // value, a blob); not counted as a write.
  void Put(std::string_view key, StoredEntry entry);

  // Number of successful write calls, for tests of write throttling.
  int writeCount() const { return writes_; }

 private:
  std::map<std::string, StoredEntry, std::less<>> values_;
  int writes_ = 0;
};
