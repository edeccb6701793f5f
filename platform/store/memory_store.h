// An in-memory key-value store for tests and tools; it forgets everything when destroyed.
#pragma once

#include <map>
#include <variant>

#include "platform/store/key_value_store.h"

class MemoryStore final : public KeyValueStore {
 public:
  std::optional<std::string> GetText(std::string_view key) const override;
  std::optional<int64_t> GetInt(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  bool SetText(std::string_view key, std::string_view text) override;
  bool SetInt(std::string_view key, int64_t value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) override;

  // Number of successful write calls, for tests of write throttling.
  int writeCount() const { return writes_; }

 private:
  std::map<std::string, std::variant<std::string, int64_t>, std::less<>> values_;
  int writes_ = 0;
};
