// The save document's records, its writer and its reader.
#include "save/save_load_data.h"

#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::json;
using nlohmann::ordered_json;

ShopItemData* ShopData::FindById(int32_t id) const {
  for (const auto& item : Items) {
    if (item && item->IdRef.Value() == id) return item.get();
  }
  return nullptr;
}

ShopItemData* ShopData::FindBySkinId(int32_t skinId) const {
  for (const auto& item : Items) {
    if (item && item->SkinId.Value() == skinId) return item.get();
  }
  return nullptr;
}

std::vector<ShopItemData*> ShopData::GetLockedItems() const {
  std::vector<ShopItemData*> locked;
  for (const auto& item : Items) {
    if (item && !item->IsUnlocked.Value()) locked.push_back(item.get());
  }
  return locked;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

template <class T>
ordered_json Stored(const StoredValue<T>& v) {
  ordered_json o = ordered_json::object();
  if constexpr (std::is_scalar_v<T>) {
    o["Value"] = v.Value();
  } else {
    ordered_json list = ordered_json::array();
    for (int32_t item : v.Value()) list.push_back(item);
    o["Value"] = std::move(list);
  }
  return o;
}

ordered_json ShopItemJson(const ShopItemData& item) {
  ordered_json o = ordered_json::object();
  o["IsUnlocked"] = Stored(item.IsUnlocked);
  o["IdRef"] = Stored(item.IdRef);
  o["SkinId"] = Stored(item.SkinId);
  return o;
}

}  // namespace

std::string SaveText(const SaveLoadData& data) {
  ordered_json game = ordered_json::object();
  game["Level"] = Stored(data.Game.Level);
  game["Coins"] = Stored(data.Game.Coins);
  game["CurSkinId"] = Stored(data.Game.CurSkinId);
  game["ShowRandomSkin"] = Stored(data.Game.ShowRandomSkin);
  game["SkinCost"] = Stored(data.Game.SkinCost);
  game["TutorialShown"] = Stored(data.Game.TutorialShown);

  ordered_json settings = ordered_json::object();
  settings["SoundEnabled"] = Stored(data.Settings.SoundEnabled);
  settings["VibrationEnabled"] = Stored(data.Settings.VibrationEnabled);

  ordered_json tutorial = ordered_json::object();
  tutorial["Passed"] = Stored(data.TutorialData.Passed);

  ordered_json items = ordered_json::array();
  for (const auto& item : data.ShopData.Items) {
    if (item) items.push_back(ShopItemJson(*item));
  }
  ordered_json shop = ordered_json::object();
  shop["Items"] = std::move(items);

  ordered_json root = ordered_json::object();
  root["Game"] = std::move(game);
  root["Settings"] = std::move(settings);
  root["TutorialData"] = std::move(tutorial);
  root["ShopData"] = std::move(shop);
  // The document holds no strings of its own; `replace` still guarantees that dumping never throws.
  return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

// ---------------------------------------------------------------------------------------------
// Reading: a bounded parse into a tree, then a walk over the model's own keys.

namespace {

// Builds a tree from the parser's events, refusing to go deeper than kMaxSaveDepth. The parser
// itself keeps its state on the heap, so no input reaches deep into the call stack.
class BoundedTreeBuilder {
 public:
  json root;
  std::string problem;

  bool null() { return Put(json(nullptr)); }
  bool boolean(bool v) { return Put(json(v)); }
  bool number_integer(json::number_integer_t v) { return Put(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(json(v)); }
  bool number_float(json::number_float_t v, const json::string_t& /*text*/) { return Put(json(v)); }
  bool string(json::string_t& v) { return Put(json(std::move(v))); }
  bool binary(json::binary_t& /*v*/) { return Put(json(nullptr)); }

  bool start_object(std::size_t /*elements*/) { return Open(json::object()); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t /*elements*/) { return Open(json::array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const json::exception& /*ex*/) {
    problem = "it is not JSON (error at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  // Puts a value into the open container (or makes it the root); returns where it went.
  json* Insert(json&& v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    json& slot = top[key_];  // a repeated key: the last one wins
    slot = std::move(v);
    return &slot;
  }
  bool Put(json&& v) {
    Insert(std::move(v));
    return true;
  }
  bool Open(json&& container) {
    if (static_cast<int>(open_.size()) >= kMaxSaveDepth) {
      problem = "it is nested deeper than " + std::to_string(kMaxSaveDepth) + " levels";
      return false;
    }
    // The open container is the newest element of its parent, and nothing else is added to the
    // parent until it closes, so the pointer stays valid.
    open_.push_back(Insert(std::move(container)));
    return true;
  }
  bool Close() {
    if (!open_.empty()) open_.pop_back();
    return true;
  }

  std::vector<json*> open_;
  std::string key_;
};

const json* Member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A JSON integer within 32 bits.
bool AsInt32(const json& v, int32_t& out) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<json::number_unsigned_t>();
    if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<json::number_integer_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(i);
    return true;
  }
  return false;
}

// Names the values the reader could not use, by their path in the document ("Game.Coins"), and
// the keys missing from the text or unknown to this version ("Game.Coins missing").
class Defaults {
 public:
  Defaults(std::vector<std::string>* out, std::vector<std::string>* gaps) : out_(out), gaps_(gaps) {}
  void Note(const std::string& path) {
    if (out_) out_->push_back(path);
  }
  // The keys of `record` (at `path`, "" for the root) against the ones this version writes.
  void CheckKeys(const json& record, std::initializer_list<const char*> known, const std::string& path) {
    if (!gaps_ || !record.is_object()) return;
    const std::string prefix = path.empty() ? "" : path + ".";
    for (const char* key : known) {
      if (!record.contains(key)) gaps_->push_back(prefix + key + " missing");
    }
    for (const auto& [key, value] : record.items()) {
      bool isKnown = false;
      for (const char* k : known) isKnown = isKnown || key == k;
      if (!isKnown) gaps_->push_back(prefix + key + " unknown");
    }
  }

 private:
  std::vector<std::string>* out_;
  std::vector<std::string>* gaps_;
};

// The "Value" of the stored value under `key` of `record`: null when the key is absent; when it is
// there but holds no usable "Value", null too, and the path is noted.
const json* StoredJson(const json& record, const char* key, const std::string& path, Defaults& defaults) {
  const json* stored = Member(record, key);
  if (!stored) return nullptr;
  const json* v = Member(*stored, "Value");
  if (v) defaults.CheckKeys(*stored, {"Value"}, path);
  if (!v) defaults.Note(path);
  return v;
}

void Read(const json& record, const char* key, const std::string& path, StoredBool& into, Defaults& defaults) {
  const json* v = StoredJson(record, key, path, defaults);
  if (!v) return;
  if (v->is_boolean()) {
    into.value = v->get<bool>();
  } else {
    defaults.Note(path);
  }
}

void Read(const json& record, const char* key, const std::string& path, StoredInt& into, Defaults& defaults) {
  const json* v = StoredJson(record, key, path, defaults);
  int32_t number = 0;
  if (!v) return;
  if (AsInt32(*v, number)) {
    into.value = number;
  } else {
    defaults.Note(path);
  }
}

void Read(const json& record, const char* key, const std::string& path, StoredIntList& into, Defaults& defaults) {
  const json* v = StoredJson(record, key, path, defaults);
  if (!v) return;
  if (!v->is_array()) {
    defaults.Note(path);
    return;
  }
  size_t index = 0;
  for (const json& item : *v) {
    int32_t number = 0;
    if (AsInt32(item, number)) {
      into.value.push_back(number);
    } else {
      defaults.Note(path + "[" + std::to_string(index) + "]");
    }
    ++index;
  }
}

// A section under `key` of the root: null when absent; noted when it is there but not a record.
const json* Section(const json& root, const char* key, Defaults& defaults) {
  const json* section = Member(root, key);
  if (section && !section->is_object()) {
    defaults.Note(key);
    return nullptr;
  }
  return section;
}

void ReadGame(const json& game, GameData& into, Defaults& defaults) {
  defaults.CheckKeys(game, {"Level", "Coins", "CurSkinId", "ShowRandomSkin", "SkinCost", "TutorialShown"}, "Game");
  Read(game, "Level", "Game.Level", into.Level, defaults);
  Read(game, "Coins", "Game.Coins", into.Coins, defaults);
  Read(game, "CurSkinId", "Game.CurSkinId", into.CurSkinId, defaults);
  Read(game, "ShowRandomSkin", "Game.ShowRandomSkin", into.ShowRandomSkin, defaults);
  Read(game, "SkinCost", "Game.SkinCost", into.SkinCost, defaults);
  Read(game, "TutorialShown", "Game.TutorialShown", into.TutorialShown, defaults);
}

void ReadShop(const json& shop, ShopData& into, Defaults& defaults) {
  defaults.CheckKeys(shop, {"Items"}, "ShopData");
  const json* items = Member(shop, "Items");
  if (!items) return;
  if (!items->is_array()) {
    defaults.Note("ShopData.Items");
    return;
  }
  size_t index = 0;
  for (const json& record : *items) {
    const std::string path = "ShopData.Items[" + std::to_string(index++) + "]";
    if (!record.is_object()) {
      defaults.Note(path);
      continue;
    }
    defaults.CheckKeys(record, {"IsUnlocked", "IdRef", "SkinId"}, path);
    auto item = std::make_unique<ShopItemData>();
    Read(record, "IsUnlocked", path + ".IsUnlocked", item->IsUnlocked, defaults);
    Read(record, "IdRef", path + ".IdRef", item->IdRef, defaults);
    Read(record, "SkinId", path + ".SkinId", item->SkinId, defaults);
    into.Items.push_back(std::move(item));
  }
}

}  // namespace

bool ReadSaveText(std::string_view text, SaveLoadData& data, std::string& problem, std::vector<std::string>* defaulted,
                  std::vector<std::string>* gaps) {
  BoundedTreeBuilder builder;
  const bool parsed = json::sax_parse(text, &builder, json::input_format_t::json, true, false);
  if (!parsed) {
    problem = builder.problem.empty() ? "it is not JSON" : builder.problem;
    return false;
  }
  const json& root = builder.root;
  if (!root.is_object()) {
    problem = std::string("it is not a JSON object but ") + root.type_name();
    return false;
  }
  Defaults defaults(defaulted, gaps);
  defaults.CheckKeys(root, {"Game", "Settings", "TutorialData", "ShopData"}, "");
  if (const json* game = Section(root, "Game", defaults)) ReadGame(*game, data.Game, defaults);
  if (const json* settings = Section(root, "Settings", defaults)) {
    defaults.CheckKeys(*settings, {"SoundEnabled", "VibrationEnabled"}, "Settings");
    Read(*settings, "SoundEnabled", "Settings.SoundEnabled", data.Settings.SoundEnabled, defaults);
    Read(*settings, "VibrationEnabled", "Settings.VibrationEnabled", data.Settings.VibrationEnabled, defaults);
  }
  if (const json* tutorial = Section(root, "TutorialData", defaults)) {
    defaults.CheckKeys(*tutorial, {"Passed"}, "TutorialData");
    Read(*tutorial, "Passed", "TutorialData.Passed", data.TutorialData.Passed, defaults);
  }
  if (const json* shop = Section(root, "ShopData", defaults)) ReadShop(*shop, data.ShopData, defaults);
  return true;
}
