// Save documents found in the raw bytes of a damaged store: only whole ones, the furthest first,
// and never in place of a committed save that still reads.
#include "save/save_salvage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/save_load_data.h"

namespace {

std::string Document(int level, int coins) {
  SaveLoadData data;
  data.Game.Level.value = level;
  data.Game.Coins.value = coins;
  return SaveText(data);
}

TEST(SaveDocumentsIn, FindsWholeDocumentsAmongOtherBytesAndNoFragment) {
  const std::string a = Document(3, 500), b = Document(4, 20);
  std::string cut = Document(9, 9000);
  cut.resize(cut.size() - 10);
  std::string coin5 = Document(8, 800);
  coin5.replace(coin5.find("\"Coins\""), 7, "\"Coin5\"");
  const std::string bytes = std::string("\0\x0d\x81", 3) + a + std::string(40, '\0') + cut + "\x01\x02" + coin5 + b +
                            "{\"Game\":{\"Level\":{\"Value\":99}}}" + a;
  const std::vector<FoundSave> found = SaveDocumentsIn(bytes);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].text, a);
  EXPECT_EQ(found[0].level, 3);
  EXPECT_EQ(found[0].coins, 500);
  EXPECT_EQ(found[1].text, b);
}

TEST(ChooseSalvagedSave, TakesTheFurthestProgressButNeverReplacesAWholeSave) {
  const std::vector<std::string> candidates = {"junk" + Document(4, 90), Document(5, 10) + Document(5, 30),
                                               Document(2, 5000)};
  std::string note;
  EXPECT_EQ(ChooseSalvagedSave(nullptr, candidates, note), Document(5, 30));
  EXPECT_NE(note.find("the save with the furthest progress of the 4 found there (stored level 5, 30 coins)"),
            std::string::npos)
      << note;

  const std::string committed = Document(1, 0);
  EXPECT_EQ(ChooseSalvagedSave(&committed, candidates, note), std::nullopt);

  const std::string unreadable = "{\"Game\":{\"Lev";
  EXPECT_EQ(ChooseSalvagedSave(&unreadable, candidates, note), Document(5, 30));

  // Not whole but readable: its progress counts, and only a further save replaces it.
  const std::string partial = R"({"Game":{"Level":{"Value":6}}})";
  EXPECT_EQ(ChooseSalvagedSave(&partial, candidates, note), std::nullopt);
  const std::string behind = R"({"Game":{"Level":{"Value":5},"Coins":{"Value":20}}})";
  EXPECT_EQ(ChooseSalvagedSave(&behind, candidates, note), Document(5, 30));

  EXPECT_EQ(ChooseSalvagedSave(nullptr, {"nothing here", ""}, note), std::nullopt);
}

}  // namespace
