// SaveAcrossClose: the kept document is {"base": <document replaced, or null>, "text": <document>}.
#include "app/save_across_close.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "save/save_load_system.h"

namespace {

// The store's save document: absent (nullopt inside), a text, or unreadable (nullopt outside).
std::optional<std::optional<std::string>> StoredDocument(const KeyValueStore& store) {
  StoredEntry entry = store.Read(SaveLoadSystem::DataKey);
  if (entry.kind == StoredEntry::Kind::Absent) return std::optional<std::string>{};
  if (entry.kind == StoredEntry::Kind::Text) return std::optional<std::string>{std::move(entry.text)};
  return std::nullopt;
}

}  // namespace

SaveAcrossClose::Outcome SaveAcrossClose::Start(KeyValueStore& store, std::string_view kept) {
  store_ = &store;
  auto stored = StoredDocument(store);
  tracking_ = stored.has_value();
  if (tracking_) synced_ = *stored;
  if (kept.empty()) return Outcome::NothingKept;
  if (!tracking_) return Outcome::Unusable;

  const nlohmann::json json = nlohmann::json::parse(kept, nullptr, false);
  if (!json.is_object() || !json.contains("text") || !json["text"].is_string() || !json.contains("base") ||
      !(json["base"].is_string() || json["base"].is_null())) {
    return Outcome::Unusable;
  }
  const std::string text = json["text"].get<std::string>();
  const std::optional<std::string> base =
      json["base"].is_null() ? std::nullopt : std::optional<std::string>(json["base"].get<std::string>());
  if (*stored == text) return Outcome::AlreadyStored;
  if (*stored != base) return Outcome::Outdated;

  std::vector<std::pair<std::string, std::string>> entries = {{std::string(SaveLoadSystem::DataKey), text}};
  if (base) entries.emplace_back(std::string(SaveLoadSystem::PreviousKey), *base);
  // A refused write has logged why; the lasting storage still holds the older document.
  return store.SetTexts(entries) ? Outcome::Taken : Outcome::Unusable;
}

void SaveAcrossClose::Synced() {
  if (!store_) return;
  auto stored = StoredDocument(*store_);
  tracking_ = stored.has_value();
  if (tracking_) synced_ = *stored;
}

std::string SaveAcrossClose::ToKeep() const {
  if (!store_ || !tracking_) return "";
  auto stored = StoredDocument(*store_);
  if (!stored || !*stored || *stored == synced_) return "";
  nlohmann::json json;
  json["base"] = synced_ ? nlohmann::json(*synced_) : nlohmann::json(nullptr);
  json["text"] = **stored;
  // Bytes that are not UTF-8 are replaced: such a text no longer matches the store's at the next
  // start, and the store's document stands.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
