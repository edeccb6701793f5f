// The key-value store: texts and integers by key, the game's only persistent storage.
// Every write is committed before the call returns; a killed process loses nothing written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // One key holds either a text or an integer; writing one kind replaces the other.
  virtual std::optional<std::string> GetText(std::string_view key) const = 0;
  virtual std::optional<int64_t> GetInt(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Keys in ascending order, for tools that list what is stored.
  virtual std::vector<std::string> Keys() const = 0;

  // Each write is durable when it returns true; false means nothing was changed, and the
  // reason is in the engine log.
  virtual bool SetText(std::string_view key, std::string_view text) = 0;
  virtual bool SetInt(std::string_view key, int64_t value) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  // Several texts written in one transaction: all of them or none.
  virtual bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) = 0;

  // Writes are durable already; kept for callers that ask the store to save explicitly.
  virtual bool Save() { return true; }

  std::string GetTextOr(std::string_view key, std::string_view fallback) const {
    auto v = GetText(key);
    return v ? *v : std::string(fallback);
  }
  int64_t GetIntOr(std::string_view key, int64_t fallback) const {
    auto v = GetInt(key);
    return v ? *v : fallback;
  }
};
