// The in-memory key-value store: a sorted map from key to entry.
#include "platform/store/memory_store.h"

// Serves reads from a sorted map and counts the write calls. A missing key reads as a default
// entry, whose kind is Absent, and ListKeys gets its ascending order from the map. Put and the Set
// methods replace the whole entry, so nothing of a former kind remains.
StoredEntry MemoryStore::Read(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? StoredEntry{} : it->second;
}

std::optional<std::vector<std::string>> MemoryStore::ListKeys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void MemoryStore::Put(std::string_view key, StoredEntry entry) { values_.insert_or_assign(std::string(key), std::move(entry)); }

bool MemoryStore::SetText(std::string_view key, std::string_view text) {
  values_.insert_or_assign(std::string(key), StoredEntry{StoredEntry::Kind::Text, std::string(text), 0, {}});
  ++writes_;
  return true;
}

bool MemoryStore::SetInt(std::string_view key, int64_t value) {
  values_.insert_or_assign(std::string(key), StoredEntry{StoredEntry::Kind::Integer, {}, value, {}});
  ++writes_;
  return true;
}

// Deleting an absent key succeeds too and still counts as a write.
bool MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  ++writes_;
  return true;
}

bool MemoryStore::SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Applied in order, so a key listed twice keeps its last text.
  for (const auto& [key, text] : entries) {
    values_.insert_or_assign(key, StoredEntry{StoredEntry::Kind::Text, text, 0, {}});
  }
  // The whole batch counts as one write, even when it is empty.
  ++writes_;
  return true;
}
