// The shop's authored items: the shipped file, and broken files refused with the entry and field.
#include "content/shop_items.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/graphics/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Covers the shop's items from text to figure: the built-in text must parse into the expected
// entries, malformed texts must be refused with a precise message, and the models made from the
// items must look different from one another. Only the last part needs a scene, so the reader's
// tests are plain ones without the engine fixture.
TEST(ShopItemsTest, TheShippedItemsReadWithStableDistinctIdentifiers) {
  std::vector<ShopItemEntry> items;
  std::string error;
  ASSERT_TRUE(ReadShopItems(BuiltInShopItemsText(), "content/shop_items.json", items, error)) << error;
  ASSERT_EQ(items.size(), 3u);
  // Sets drop duplicates, so matching three expected values also proves that the three entries
  // differ.
  std::set<int32_t> ids, skins;
  for (const ShopItemEntry& e : items) {
    ids.insert(e.id);
    skins.insert(e.skinId);
  }
  EXPECT_EQ(ids, (std::set<int32_t>{4101, 4102, 4103}));  // stored unlocks refer to these: never change them
  EXPECT_EQ(skins, (std::set<int32_t>{1, 2, 3}));
  EXPECT_TRUE(items[0].openOnStart);
  EXPECT_FALSE(items[1].openOnStart || items[2].openOnStart);
}

TEST(ShopItemsTest, BrokenTextsAreRefusedNamingTheEntryAndField) {
  const std::string good = R"({"id": 5, "skinId": 2, "name": "A", "sprite": "s", "model": "red", "cost": 10, "openOnStart": false})";
  const auto withItem = [](const std::string& item) { return R"({"version": 1, "items": [)" + item + "]}"; };
  // From the id case on, each item is valid up to the field under test and mostly lacks the later
  // ones. With skinId 4 and no name, for example, the message must be about skinId, so the order
  // in which the reader checks fields matters here. Items are counted from 1.
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"{", "f.json: the file: is not valid JSON"},
      {"[]", "f.json: the file: is not a JSON object"},
      {R"({"version": 2, "items": []})", "f.json: \"version\": must be 1"},
      {R"({"version": 1})", "f.json: \"items\": must be a list"},
      {withItem("7"), "f.json: item 1: is not a JSON object"},
      {withItem(good + "," + good), "f.json: item 2, \"id\": is used by an earlier item"},
      {withItem(R"({"id": 0})"), "item 1, \"id\": must be a whole number other than 0"},
      {withItem(R"({"id": 1, "skinId": 4})"), "item 1, \"skinId\": must be 1, 2 or 3"},
      {withItem(R"({"id": 1, "skinId": 1, "name": ""})"), "item 1, \"name\": must be a text"},
      {withItem(R"({"id": 1, "skinId": 1, "name": "n", "sprite": "s", "model": "green"})"),
       "item 1, \"model\": must be \"blonde\", \"red\" or \"dark\""},
      {withItem(R"({"id": 1, "skinId": 1, "name": "n", "sprite": "s", "model": "red", "cost": -1})"),
       "item 1, \"cost\": must be a whole number of 0 or more"},
      {withItem(R"({"id": 1, "skinId": 1, "name": "n", "sprite": "s", "model": "red", "cost": 1, "openOnStart": 1})"),
       "item 1, \"openOnStart\": must be true or false"},
  };
  for (const Case& c : cases) {
    // Starts with one entry, so the emptiness check below proves that a refusal clears the list.
    std::vector<ShopItemEntry> items{ShopItemEntry{}};
    std::string error;
    EXPECT_FALSE(ReadShopItems(c.text, "f.json", items, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(items.empty());
  }
}

class ShopItemModelsTest : public EngineFixture {};

TEST_F(ShopItemModelsTest, EachItemPreviewsItsOwnFigure) {
  const auto models = ShopItems();
  ASSERT_EQ(models.size(), 3u);
  // One list of colours per model; equal lists collapse into one, so a size of 3 means three
  // distinct looks.
  std::set<std::vector<std::string>> looks;
  for (const auto& model : models) {
    SceneObject& copy = scene().Instantiate(model->Model());
    std::vector<std::string> parts;
    // A model without renderers would give an empty list and still count as a look of its own.
    EXPECT_FALSE(copy.GetComponentsInChildren<MeshRenderer>().empty()) << model->ItemName();
    for (MeshRenderer* r : copy.GetComponentsInChildren<MeshRenderer>()) {
      // Only red and green are compared, so figures that differ in blue alone would count as the
      // same.
      parts.push_back(std::to_string(r->material.color.r) + "," + std::to_string(r->material.color.g));
    }
    looks.insert(parts);
  }
  EXPECT_EQ(looks.size(), 3u);
}

}  // namespace
