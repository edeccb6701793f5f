// The key-value store: texts and integers by key, the game's only persistent storage.
// Every write is committed before the call returns; a killed process loses nothing written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a read found under a key. "Absent" and "could not be read" are different answers: only the
// first one means that nothing was ever stored there.
struct StoredEntry {
  enum class Kind {
    Absent,      // nothing is stored under the key
    Text,        // `text` holds it
    Integer,     // `integer` holds it
    Other,       // a value of another kind (written by another program): `text` holds its bytes
    Unreadable,  // the store could not read it; `problem` says why
  };
  Kind kind = Kind::Absent;
  std::string text;
  int64_t integer = 0;
  std::string problem;  // for Other: what the value is ("a blob of 12 bytes"); for Unreadable: the reason
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // One key holds either a text or an integer; writing one kind replaces the other.
  virtual StoredEntry Read(std::string_view key) const = 0;
  // Keys in ascending order, for tools that list what is stored; nothing when they cannot be read
  // (the reason is in the engine log).
  virtual std::optional<std::vector<std::string>> ListKeys() const = 0;

  // Each write is durable when it returns true; false means nothing was changed, and the
  // reason is in the engine log.
  virtual bool SetText(std::string_view key, std::string_view text) = 0;
  virtual bool SetInt(std::string_view key, int64_t value) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  // Several texts written in one transaction: all of them or none.
  virtual bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) = 0;

  // Writes are durable already; kept for callers that ask the store to save explicitly.
  virtual bool Save() { return true; }

  // Shorthands for values whose loss costs nothing (a counter, a test's check). They answer
  // "nothing" for an unreadable value too: where that matters, use Read.
  std::optional<std::string> GetText(std::string_view key) const {
    StoredEntry e = Read(key);
    if (e.kind != StoredEntry::Kind::Text) return std::nullopt;
    return std::move(e.text);
  }
  std::optional<int64_t> GetInt(std::string_view key) const {
    StoredEntry e = Read(key);
    if (e.kind != StoredEntry::Kind::Integer) return std::nullopt;
    return e.integer;
  }
  // An unreadable entry counts as present: it is there, only its value is lost.
  bool HasKey(std::string_view key) const { return Read(key).kind != StoredEntry::Kind::Absent; }
  std::vector<std::string> Keys() const {
    auto keys = ListKeys();
    return keys ? std::move(*keys) : std::vector<std::string>{};
  }
  std::string GetTextOr(std::string_view key, std::string_view fallback) const {
    auto v = GetText(key);
    return v ? *v : std::string(fallback);
  }
  int64_t GetIntOr(std::string_view key, int64_t fallback) const {
    auto v = GetInt(key);
    return v ? *v : fallback;
  }
};
