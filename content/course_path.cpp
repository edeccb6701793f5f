// The road's geometry.
#include "content/course_path.h"

#include <algorithm>

namespace {

// Headings in quarter turns: 0 along +Z, 1 along +X, 2 along -Z, 3 along -X. Whole numbers keep
// long roads free of rounding drift.
Vec3 Forward(int heading) {
  // Only the lowest two bits count, so headings may grow past 3: 4 is +Z again, and
  // Forward(heading + 1) is the direction to the right of any heading.
  switch (heading & 3) {
    case 0: return {0, 0, 1};
    case 1: return {1, 0, 0};
    case 2: return {0, 0, -1};
    default: return {-1, 0, 0};
  }
}

}  // namespace

CoursePath::CoursePath(const std::vector<RoadPiece>& pieces, float width) : halfWidth_(width / 2) {
  Vec3 point{0, 0, 0};
  int heading = 0;
  float distance = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const RoadPiece& piece = pieces[i];
    if (piece.turn == TurnSide::Right) ++heading;
    // Three quarter turns right equal one left, and the heading never becomes negative.
    if (piece.turn == TurnSide::Left) heading += 3;
    // The first piece has no piece before it, so its turn makes no corner and segments_.back() is
    // never called on an empty list.
    if (piece.turn != TurnSide::None && i > 0) {
      corners_.push_back(CourseCorner{distance, piece.turn, static_cast<int>(i)});
      segments_.back().turnOut = piece.turn;
    }
    CourseSegment s;
    s.start = point;
    s.forward = Forward(heading);
    s.right = Forward(heading + 1);
    s.yaw = static_cast<float>((heading & 3) * 90);
    s.startDistance = distance;
    s.length = piece.length;
    s.turnIn = i > 0 ? piece.turn : TurnSide::None;
    segments_.push_back(s);
    point = point + s.forward * piece.length;
    distance += piece.length;
  }
  length_ = distance;
}

CoursePoint CoursePath::At(float distance, float offset) const {
  CoursePoint p;
  if (segments_.empty()) return p;
  // Only the distance is clamped, not the offset. A distance exactly on a joint belongs to the
  // later piece: with lengths 20 and 10, At(20) lies on piece 1.
  distance = std::clamp(distance, 0.0f, length_);
  size_t i = 0;
  while (i + 1 < segments_.size() && distance >= segments_[i + 1].startDistance) ++i;
  const CourseSegment& s = segments_[i];
  p.position = s.start + s.forward * (distance - s.startDistance) + s.right * offset;
  p.forward = s.forward;
  p.right = s.right;
  p.yaw = s.yaw;
  p.piece = static_cast<int>(i);
  return p;
}
