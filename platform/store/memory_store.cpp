// The in-memory key-value store: a sorted map from key to text or integer.
#include "platform/store/memory_store.h"

std::optional<std::string> MemoryStore::GetText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::nullopt;
}

std::optional<int64_t> MemoryStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* value = std::get_if<int64_t>(&it->second)) return *value;
  return std::nullopt;
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

bool MemoryStore::SetText(std::string_view key, std::string_view text) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(text));
  } else {
    it->second = std::string(text);
  }
  ++writes_;
  return true;
}

bool MemoryStore::SetInt(std::string_view key, int64_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  ++writes_;
  return true;
}

bool MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  ++writes_;
  return true;
}

bool MemoryStore::SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Applied in order, so a key listed twice keeps its last text.
  for (const auto& [key, text] : entries) values_.insert_or_assign(key, text);
  ++writes_;
  return true;
}
