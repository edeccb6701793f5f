// The rules a level keeps beyond the shape of its file: a road of sensible length that never
// runs into itself, every object on the road and clear of the corners, patrol ends on the road,
// no two solid objects on top of each other, exactly one finish at the end, and a `losable` flag
// that says the truth.
#pragma once

#include <optional>
#include <string>

#include "content/level_data.h"

inline constexpr float kMinRoadWidth = 4;
inline constexpr float kMaxRoadWidth = 12;
inline constexpr float kMinPieceLength = 15;   // room for a corner at both ends
inline constexpr float kMinRoadLength = 150;   // 30 s at the run speed of 5
inline constexpr float kMaxRoadLength = 300;   // 60 s
inline constexpr size_t kMaxRoadPieces = 20;
inline constexpr size_t kMaxLevelObjects = 2000;
inline constexpr float kStartClear = 10;       // the runner starts at 2; nothing before 10
inline constexpr float kFinishWithin = 5;      // of the road's end
inline constexpr float kRunnerStart = 2;       // where the runner stands, along the road
inline constexpr float kCasinoDepth = 2.2f;    // a casino's building, along the road

// Room kept free on both sides of a corner: the runner turns there.
inline float TurnClearance(const LevelData& level) { return level.HalfWidth() + 2; }

// The first broken rule as "FIELD: message", or none.
std::optional<std::string> CheckLevelRules(const LevelData& level);

// Where an object lies on the road: along it from..to, across it left..right (offsets).
struct Footprint {
  float from = 0, to = 0, left = 0, right = 0;
};
Footprint FootprintOf(const LevelObject& object, const LevelData& level);
// Objects with a contact collider (money, gates, hazards, the finish); decorations are not.
bool IsSolid(LevelObjectKind kind);
