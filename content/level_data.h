// A level as read from its file: the road, the objects along it, the balance values and the
// colours. Distances run along the road's centre line from its start; offsets run across it,
// positive to the runner's right. content/levels/README.md documents the file format.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"

inline constexpr int kLevelFormat = 1;  // the one format this reader knows

enum class TurnSide { None, Left, Right };

// A straight piece of road. `turn` is the 90-degree corner at its start (never on the first).
struct RoadPiece {
  float length = 0;
  TurnSide turn = TurnSide::None;
};

enum class LevelObjectKind { Money, Gates, Obstacle, Enemy, Casino, Rays, Rotator, Decoration, Finish };
inline constexpr int kLevelObjectKindCount = 9;

enum class Side { Left, Right };

struct LevelObject {
  LevelObjectKind kind = LevelObjectKind::Money;
  float distance = 0;             // along the road, to the object's centre
  float offset = 0;               // across the road, to the object's centre (gates, finish: 0)
  int count = 1;                  // money, decoration: a row of this many along the road...
  float step = 2;                 // ...this far apart
  Side green = Side::Left;        // gates: the half of the road with the good gate
  float width = 1;                // obstacle, casino: across the road
  std::optional<float> patrolTo;  // enemy: the other patrol end, as an offset; none: it stands
  float height = 0;               // rays, rotator, decoration: above the road
};

// The values contacts add to the money meter (the level's InteractibleObjectsBallance).
struct LevelBalance {
  float moneyAddVal = 0.05f;
  float enemyMinusVal = -0.2f;
  float obstacleMinusVal = -0.15f;
  float gateMinusVal = -0.2f;
  float gateAddVal = 0.2f;
};

struct LevelColors {
  Color road{0.55f, 0.56f, 0.58f, 1};
  Color wall{0.28f, 0.29f, 0.33f, 1};
  Color sky{0.55f, 0.78f, 0.95f, 1};
  Color ground{0.46f, 0.74f, 0.33f, 1};
  Color decoration{0.95f, 0.75f, 0.2f, 1};
};

struct LevelData {
  std::string file;            // the path it was read from, for messages
  std::string name;
  std::string note;            // free text for the level's authors ("" without one)
  bool losable = true;         // false: no hazard that can lose it (said in the file)
  float startMoney = 0.25f;    // the money meter's fill at the start
  float width = 6;             // of the road, wall to wall
  LevelColors colors;
  LevelBalance balance;
  std::vector<RoadPiece> pieces;
  std::vector<LevelObject> objects;

  float RoadLength() const {
    float total = 0;
    for (const RoadPiece& p : pieces) total += p.length;
    return total;
  }
  float HalfWidth() const { return width / 2; }
};

// The file's name for a kind ("money", "gates", ...).
const char* LevelObjectKindName(LevelObjectKind kind);
// Objects whose contact can lose the level: red gates (in every gate pair), obstacles, enemies.
bool CanLose(LevelObjectKind kind);
