// The level rules: one broken file per rule, each with its exact message.
#include "content/level_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/content/level_fixture.h"

namespace {

// Breaks the good level one rule at a time and expects the exact message for it, then checks the
// footprints of objects directly. A case edits the parsed level, which is written out and read
// back, so the rules are tested through the same entry point as the fields. The file name is put
// in front of each message by the loop. Since every case starts from the good level, that level
// must itself pass, and a change to its distances or order of objects can shift the expected
// numbers.
struct RuleCase {
  const char* rule;
  std::function<void(LevelJson&)> change;
  const char* message;
};

// Replaces the whole road with the given turn and length pairs. Objects stay where they were, so a
// caller that expects a level to pass must also see that they fit the new road.
void Pieces(LevelJson& j, std::initializer_list<std::pair<const char*, double>> pieces) {
  // Starts as an explicit array, so a call without pairs would still write an empty list and not
  // null.
  LevelJson list = LevelJson::array();
  for (auto [turn, length] : pieces) {
    LevelJson p = {{"length", length}};
    // An empty turn text means the field is left out, as the first piece needs: it may not turn at
    // all.
    if (*turn) p["turn"] = turn;
    list.push_back(p);
  }
  j["course"]["pieces"] = list;
}

// The baseline for the cases below: with no change there is no message, so whatever they report
// comes from their own edit.
TEST(LevelRules, GoodLevelKeepsEveryRule) { EXPECT_EQ(ReadChanged([](LevelJson&) {}), ""); }

TEST(LevelRules, EachBrokenRuleHasItsMessage) {
  // The obstacle of width 4 at offset 1 reaches from -1 to 3, beyond 2.75. Twenty items every 2
  // from 175 end at 175 + 19 * 2 = 213, beyond 200. From 70 the same row ends at 108 and so
  // crosses the corner at 100, whose kept-clear stretch is 95.25 to 104.75. When two objects
  // collide, the message is filed under the later entry and names the earlier one.
  const RuleCase cases[] = {
      {"object off the road", [](LevelJson& j) { j["objects"][12]["offset"] = 4.2; },
       "objects[12].offset: 4.2 is off the road (half width 2.75)"},
      {"patrol end off the road", [](LevelJson& j) { j["objects"][6]["patrolTo"] = -3.5; },
       "objects[6].patrolTo: -3.5 is off the road (half width 2.75)"},
      {"obstacle wider than its room", [](LevelJson& j) { j["objects"][4]["width"] = 4; },
       "objects[4].width: 4 at offset 1 reaches past the wall (half width 2.75)"},
      {"object past the end", [](LevelJson& j) { j["objects"][12]["distance"] = 250; },
       "objects[12].distance: 250 is past the end of the road (length 200)"},
      {"row past the end", [](LevelJson& j) { j["objects"][12]["count"] = 20; },
       "objects[12].count: a row of 20 every 2 from 175 runs past the end of the road (length 200)"},
      {"object at the start", [](LevelJson& j) { j["objects"][0]["distance"] = 5; },
       "objects[0].distance: 5 is too close to the start (objects begin at 10)"},
      {"object in a corner", [](LevelJson& j) { j["objects"][7]["distance"] = 102; },
       "objects[7].distance: 102 is in the turn at 100 (keep 4.75 clear on both sides)"},
      {"row running into a corner", [](LevelJson& j) { j["objects"][5]["count"] = 20; },
       "objects[5].distance: 70 is in the turn at 100 (keep 4.75 clear on both sides)"},
      {"two solid objects on one spot", [](LevelJson& j) { j["objects"][5] = {{"kind", "money"}, {"distance", 60}, {"offset", 1.2}}; },
       "objects[5].distance: 60 puts money on the obstacle of objects[4]"},
      {"money under a gate pair", [](LevelJson& j) { j["objects"][3]["distance"] = 34; },
       "objects[3].distance: 34 puts money on the gate pair of objects[2]"},
      {"enemy patrolling through a casino", [](LevelJson& j) { j["objects"][6]["distance"] = 130; j["objects"][6]["offset"] = -2; },
       "objects[8].distance: 130 puts a casino on the enemy of objects[6]"},
      {"no finish", [](LevelJson& j) { j["objects"].erase(13); },
       "objects: no finish (a level has exactly one, at the end of the road)"},
      {"two finishes", [](LevelJson& j) { j["objects"].push_back({{"kind", "finish"}, {"distance", 196}}); },
       "objects[14].kind: a second finish (the first is objects[13])"},
      {"finish before the end", [](LevelJson& j) { j["objects"][13]["distance"] = 150; },
       "objects[13].distance: 150 puts the finish 50 before the end of the road (at most 5)"},
      {"road too short", [](LevelJson& j) { Pieces(j, {{"", 100}}); },
       "course.pieces: the road is 100 long; a level's road is 150 to 300 long (30 to 60 s at the run speed)"},
      {"road too long", [](LevelJson& j) { Pieces(j, {{"", 200}, {"left", 150}}); },
       "course.pieces: the road is 350 long; a level's road is 150 to 300 long (30 to 60 s at the run speed)"},
      {"no road", [](LevelJson& j) { j["course"]["pieces"] = LevelJson::array(); }, "course.pieces: the road has no pieces"},
      {"first piece turning", [](LevelJson& j) { Pieces(j, {{"left", 100}, {"right", 100}}); },
       "course.pieces[0].turn: the first piece cannot turn (a turn is the corner at a piece's start)"},
      {"road running into itself", [](LevelJson& j) { Pieces(j, {{"", 100}, {"right", 20}, {"right", 20}, {"right", 60}}); },
       "course.pieces[3]: the road runs into piece 0"},
      {"losable level said unlosable", [](LevelJson& j) { j["losable"] = false; },
       "losable: false, but objects[2] (a gate pair) can lose the level"},
      {"unlosable level said losable",
       [](LevelJson& j) {
         // Erased from the highest index down, since each removal shifts the entries behind it.
         // Taking 2 first would make the obstacle entry 3 and the enemy entry 5. The cast selects
         // erasing by index.
         for (int i : {6, 4, 2}) j["objects"].erase(static_cast<size_t>(i));
       },
       "losable: nothing in the level can lose it (no gate pairs, obstacles or enemies); say \"losable\": false"},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(ReadChanged(c.change), std::string(kTestFile) + ": " + c.message) << c.rule;
  }
}

TEST(LevelRules, RoadsThatTurnBackWithoutTouchingAreFine) {
  // A U-turn: the first and third pieces run side by side, 15 apart.
  EXPECT_EQ(ReadChanged([](LevelJson& j) {
              // The road is 100 + 15 + 85 = 200 long, within the allowed 150 to 300. With walls
              // 2.75 from each centre line, 9.5 remain between the two parallel pieces.
              Pieces(j, {{"", 100}, {"right", 15}, {"right", 85}});
              // The good level's objects would not suit the new corners, so they are replaced. The
              // obstacle is needed because the level still says it can be lost, and the finish at
              // 198 is within 5 of the end.
              j["objects"] = {{{"kind", "money"}, {"distance", 20}}, {{"kind", "obstacle"}, {"distance", 40}},
                              {{"kind", "finish"}, {"distance", 198}}};
            }),
            "");
}

TEST(LevelRules, FootprintsCoverWhatTheObjectsOccupy) {
  LevelData level;
  level.width = 6;
  LevelObject row;
  row.distance = 20;
  row.offset = 1;
  row.count = 4;
  row.step = 2;
  // The items stand at 20, 22, 24 and 26, and each takes half a unit before and behind, giving
  // 19.5 to 26.5.
  const Footprint money = FootprintOf(row, level);
  EXPECT_FLOAT_EQ(money.from, 19.5f);
  EXPECT_FLOAT_EQ(money.to, 26.5f);
  LevelObject enemy;
  enemy.kind = LevelObjectKind::Enemy;
  enemy.distance = 50;
  enemy.offset = 2;
  enemy.patrolTo = -1;
  // The patrol goes from 2 down to -1, so the end lies left of the start and the two must be put
  // in order. Half a unit on each side then gives -1.5 to 2.5.
  const Footprint sweep = FootprintOf(enemy, level);
  EXPECT_FLOAT_EQ(sweep.left, -1.5f) << "the whole patrol is covered";
  EXPECT_FLOAT_EQ(sweep.right, 2.5f);
  LevelObject pair;
  pair.kind = LevelObjectKind::Gates;
  pair.distance = 40;
  // A gate pair fills the road from wall to wall, so its sides come from the level's width: half
  // of 6 each way.
  const Footprint gates = FootprintOf(pair, level);
  EXPECT_FLOAT_EQ(gates.left, -3);
  EXPECT_FLOAT_EQ(gates.right, 3);
}

}  // namespace
