// The road's geometry: where a distance along the centre line and an offset across it lie in the
// world, which way the road runs there, and where its corners are. The road starts at the origin
// running along +Z; each turn is a 90-degree corner at the start of a piece, and the pieces meet
// at the corner point of their centre lines.
#pragma once

#include <vector>

#include "content/level_data.h"
#include "platform/math/vec.h"

struct CoursePoint {
  Vec3 position;   // on the road surface (y = 0)
  Vec3 forward;    // the road's direction there
  Vec3 right;      // across it, towards positive offsets
  float yaw = 0;   // degrees; 0 along +Z, 90 along +X
  int piece = 0;   // index of the piece
};

struct CourseSegment {
  Vec3 start;            // centre line point where the piece begins (a corner point after a turn)
  Vec3 forward;
  Vec3 right;
  float yaw = 0;
  float startDistance = 0;
  float length = 0;
  TurnSide turnIn = TurnSide::None;   // corner at its start
  TurnSide turnOut = TurnSide::None;  // corner at its end (the next piece's turn)
};

struct CourseCorner {
  float distance = 0;  // along the centre line
  TurnSide side = TurnSide::Left;
  int piece = 0;       // the piece that begins there
};

class CoursePath {
 public:
  CoursePath(const std::vector<RoadPiece>& pieces, float width);
  explicit CoursePath(const LevelData& level) : CoursePath(level.pieces, level.width) {}

  float length() const { return length_; }
  float halfWidth() const { return halfWidth_; }
  // The point at that distance (clamped to the road) and offset.
  CoursePoint At(float distance, float offset = 0) const;
  const std::vector<CourseSegment>& segments() const { return segments_; }
  const std::vector<CourseCorner>& corners() const { return corners_; }

 private:
  std::vector<CourseSegment> segments_;
  std::vector<CourseCorner> corners_;
  float length_ = 0;
  float halfWidth_ = 0;
};
