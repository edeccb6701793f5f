// Reading the shop's items.
#include "content/shop_items.h"

#include <nlohmann/json.hpp>

#include <set>

#include "content/character_figure.h"
#include "gameplay/animator_states.h"
#include "platform/animator/animator.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace {

using Json = nlohmann::json;

// Turns the shop's JSON text into checked entries, then into item models with a preview figure
// each. ReadShopItems stops at the first broken rule, and Fail writes the message and returns
// false so that a check can end in one statement. ShopItems reads the built-in text through it and
// maps each entry's model name to a figure set. One bad item refuses the whole list, so the shop
// gets either all its items or none.
bool Fail(std::string& error, std::string_view source, const std::string& where, const std::string& what) {
  error = std::string(source) + ": " + where + ": " + what;
  return false;
}

// Accepts JSON integers only: 5.0 and "5" are refused. The range is tested in 64 bits before
// narrowing, so a cost of 2147483648 fails instead of turning negative.
bool WholeNumber(const Json& value, int64_t lo, int64_t hi, int32_t& out) {
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Keep in step with FigureOf: a name added only here would pass the check and show the blonde
// figure.
const char* const kModels[] = {"blonde", "red", "dark"};

FigureSet FigureOf(const std::string& model) {
  if (model == "red") return FigureSet::Red;
  if (model == "dark") return FigureSet::Dark;
  return FigureSet::Blonde;
}

}  // namespace

bool ReadShopItems(std::string_view text, std::string_view source, std::vector<ShopItemEntry>& out,
                   std::string& error) {
  // Cleared up front, and filled only by the final move, so no early return can leave part of a
  // list behind.
  out.clear();
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return Fail(error, source, "the file", "is not valid JSON");
  if (!root.is_object()) return Fail(error, source, "the file", "is not a JSON object");
  // contains() must come first, since operator[] on a const object requires the key to exist.
  if (!root.contains("version") || root["version"] != 1) return Fail(error, source, "\"version\"", "must be 1");
  if (!root.contains("items") || !root["items"].is_array()) {
    return Fail(error, source, "\"items\"", "must be a list of items");
  }
  std::vector<ShopItemEntry> items;
  std::set<int32_t> ids;
  // An empty list is valid and gives no items. Messages count from 1, so index 0 is reported as
  // "item 1".
  for (size_t i = 0; i < root["items"].size(); ++i) {
    const Json& item = root["items"][i];
    const std::string where = "item " + std::to_string(i + 1);
    if (!item.is_object()) return Fail(error, source, where, "is not a JSON object");
    // Gives null for a missing field, which lets each check treat missing and wrong values alike.
    const auto field = [&](const char* name) -> const Json* {
      auto it = item.find(name);
      return it == item.end() ? nullptr : &*it;
    };
    ShopItemEntry e;
    const Json* v = field("id");
    // The range lets negative identifiers through; only 0 needs its own test, made once e.id has
    // been filled.
    if (!v || !WholeNumber(*v, INT32_MIN, INT32_MAX, e.id) || e.id == 0) {
      return Fail(error, source, where + ", \"id\"", "must be a whole number other than 0");
    }
    // insert() reports false in `second` when the id is already in the set, so the later of two
    // equal items is the one named.
    if (!ids.insert(e.id).second) return Fail(error, source, where + ", \"id\"", "is used by an earlier item");
    v = field("skinId");
    if (!v || !WholeNumber(*v, 1, 3, e.skinId)) return Fail(error, source, where + ", \"skinId\"", "must be 1, 2 or 3");
    // Once this loop has passed, the three direct lookups below can't meet a missing key or a
    // wrong type.
    for (const char* name : {"name", "sprite", "model"}) {
      v = field(name);
      if (!v || !v->is_string() || v->get<std::string>().empty()) {
        return Fail(error, source, where + ", \"" + name + "\"", "must be a text that is not empty");
      }
    }
    e.name = item["name"].get<std::string>();
    e.sprite = item["sprite"].get<std::string>();
    e.model = item["model"].get<std::string>();
    if (std::find(std::begin(kModels), std::end(kModels), e.model) == std::end(kModels)) {
      return Fail(error, source, where + ", \"model\"", "must be \"blonde\", \"red\" or \"dark\"");
    }
    v = field("cost");
    if (!v || !WholeNumber(*v, 0, INT32_MAX, e.cost)) {
      return Fail(error, source, where + ", \"cost\"", "must be a whole number of 0 or more");
    }
    v = field("openOnStart");
    if (!v || !v->is_boolean()) return Fail(error, source, where + ", \"openOnStart\"", "must be true or false");
    e.openOnStart = v->get<bool>();
    items.push_back(std::move(e));
  }
  out = std::move(items);
  return true;
}

std::vector<std::shared_ptr<Quorix::Shop::ShopItemModel>> ShopItems() {
  std::vector<ShopItemEntry> entries;
  std::string error;
  if (!ReadShopItems(BuiltInShopItemsText(), "content/shop_items.json", entries, error)) {
    Log::Error("shop items refused: " + error);
    return {};
  }
  std::vector<std::shared_ptr<Quorix::Shop::ShopItemModel>> models;
  for (const ShopItemEntry& e : entries) {
    const FigureSet set = FigureOf(e.model);
    // The set is captured by value because the template outlives this loop pass and builds its
    // figure only when instantiated.
    SceneTemplate figure{e.name + " preview", {}, {}, [set](SceneObject& root) {
                           CharacterFigure& f = BuildCharacterFigure(root, set);
                           // Puts the preview into its idle state, if the figure's animator is
                           // still there.
                           if (Animator* a = f.animator.Get()) a->SetBool(AnimatorStates::idle, true);
                         }};
    models.push_back(std::make_shared<Quorix::Shop::ShopItemModel>(e.id, e.skinId, e.name, e.sprite, std::move(figure),
                                                                   e.cost, e.openOnStart));
  }
  return models;
}
