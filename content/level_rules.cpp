// The level rules, checked in a fixed order so that a file always gets the same message.
#include "content/level_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/course_path.h"
#include "content/level_text.h"

namespace {

// Validates a level through a chain of checks, each returning a message or nothing, and
// CheckLevelRules stops at the first message. The road comes first, because the object checks
// measure against its length and corners. FootprintOf reduces an object to a rectangle in road
// coordinates; both the placement and the overlap check use it, so they agree on the room an
// object takes. No state is kept between calls.
std::string Entry(size_t i) { return "objects[" + std::to_string(i) + "]"; }

// "an obstacle", "a gate pair", "money": for messages.
std::string WithArticle(LevelObjectKind kind) {
  switch (kind) {
    case LevelObjectKind::Money: return "money";
    case LevelObjectKind::Gates: return "a gate pair";
    case LevelObjectKind::Obstacle: return "an obstacle";
    case LevelObjectKind::Enemy: return "an enemy";
    case LevelObjectKind::Finish: return "the finish";
    // Callers pass a solid kind or a hazard, and of those only the casino gets here, giving "a
    // casino".
    default: return std::string("a ") + LevelObjectKindName(kind);
  }
}

// "the obstacle", "the gate pair", "the money".
std::string WithThe(LevelObjectKind kind) {
  return std::string("the ") + (kind == LevelObjectKind::Gates ? "gate pair" : LevelObjectKindName(kind));
}

std::optional<std::string> CheckRoad(const LevelData& level) {
  // Must come first, as the next test reads pieces[0].
  if (level.pieces.empty()) return "course.pieces: the road has no pieces";
  if (level.pieces[0].turn != TurnSide::None) {
    return "course.pieces[0].turn: the first piece cannot turn (a turn is the corner at a piece's start)";
  }
  // Both limits are allowed: a road of exactly 150 or 300 passes.
  const float length = level.RoadLength();
  if (length < kMinRoadLength || length > kMaxRoadLength) {
    return "course.pieces: the road is " + FormatNumber(length) + " long; a level's road is " +
           FormatNumber(kMinRoadLength) + " to " + FormatNumber(kMaxRoadLength) + " long (30 to 60 s at the run speed)";
  }
  // Pieces as rectangles on the ground, walls included; only neighbours may touch.
  const CoursePath path(level);
  struct Rect {
    float minX, maxX, minZ, maxZ;
  };
  std::vector<Rect> rects;
  const float half = level.HalfWidth() + 0.5f;
  for (const CourseSegment& s : path.segments()) {
    // Where the road turns, the rectangle grows by half a width so that it also covers the corner
    // square. With a HalfWidth() of 3, half is 3.5, and a piece of length 20 with a turn at both
    // ends covers 27.
    const float back = s.turnIn != TurnSide::None ? half : 0;
    const float ahead = s.turnOut != TurnSide::None ? half : 0;
    // a and b are diagonally opposite corners. Which one has the smaller x or z depends on the
    // direction of the piece, hence the min and max below.
    const Vec3 a = s.start - s.forward * back + s.right * half;
    const Vec3 b = s.start + s.forward * (s.length + ahead) - s.right * half;
    rects.push_back({std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)});
  }
  // The bound i + 1 < j skips the direct neighbour, which shares a corner with j; for j = 2 only
  // piece 0 is compared. The comparisons are strict, so rectangles that merely share an edge pass.
  for (size_t j = 2; j < rects.size(); ++j) {
    for (size_t i = 0; i + 1 < j; ++i) {
      const Rect& p = rects[i];
      const Rect& q = rects[j];
      if (p.minX < q.maxX && q.minX < p.maxX && p.minZ < q.maxZ && q.minZ < p.maxZ) {
        return "course.pieces[" + std::to_string(j) + "]: the road runs into piece " + std::to_string(i);
      }
    }
  }
  return std::nullopt;
}

// Tests the object's own fields before its footprint, so that the message names the field that is
// out of range. Expects a road that has passed CheckRoad.
std::optional<std::string> CheckPlace(const LevelData& level, const CoursePath& path, size_t i) {
  const LevelObject& o = level.objects[i];
  const std::string entry = Entry(i);
  const float half = level.HalfWidth();
  const float length = path.length();
  if (std::fabs(o.offset) > half) {
    return entry + ".offset: " + FormatNumber(o.offset) + " is off the road (half width " + FormatNumber(half) + ")";
  }
  if (o.patrolTo && std::fabs(*o.patrolTo) > half) {
    return entry + ".patrolTo: " + FormatNumber(*o.patrolTo) + " is off the road (half width " + FormatNumber(half) + ")";
  }
  // These two kinds are as wide as their width field, so the edge counts, not just the centre.
  // With half = 3, a width of 2 at offset 2.5 reaches 3.5 and fails, while offset 2 just touches
  // the wall and passes.
  if ((o.kind == LevelObjectKind::Obstacle || o.kind == LevelObjectKind::Casino) &&
      std::fabs(o.offset) + o.width / 2 > half) {
    return entry + ".width: " + FormatNumber(o.width) + " at offset " + FormatNumber(o.offset) +
           " reaches past the wall (half width " + FormatNumber(half) + ")";
  }
  if (o.distance > length) {
    return entry + ".distance: " + FormatNumber(o.distance) + " is past the end of the road (length " +
           FormatNumber(length) + ")";
  }
  const Footprint f = FootprintOf(o, level);
  if (f.to > length) {
    return entry + ".count: a row of " + std::to_string(o.count) + " every " + FormatNumber(o.step) + " from " +
           FormatNumber(o.distance) + " runs past the end of the road (length " + FormatNumber(length) + ")";
  }
  // A finish near the start is left to CheckFinish: on a road of at least 150 it lies far more
  // than kFinishWithin from the end.
  if (o.kind != LevelObjectKind::Finish && f.from < kStartClear) {
    return entry + ".distance: " + FormatNumber(o.distance) + " is too close to the start (objects begin at " +
           FormatNumber(kStartClear) + ")";
  }
  const float clear = TurnClearance(level);
  for (const CourseCorner& c : path.corners()) {
    // Compares the whole stretch, so a row that spans a corner fails even if no single item lies
    // in the turn. With a HalfWidth() of 3 the clearance is 5, and a corner at 50 blocks 45 to 55;
    // a stretch ending at exactly 45 passes.
    if (f.from < c.distance + clear && f.to > c.distance - clear) {
      return entry + ".distance: " + FormatNumber(o.distance) + " is in the turn at " + FormatNumber(c.distance) +
             " (keep " + FormatNumber(clear) + " clear on both sides)";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckFinish(const LevelData& level) {
  std::optional<size_t> finish;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (level.objects[i].kind != LevelObjectKind::Finish) continue;
    // The first index is kept, so the message blames the later entry and points back to the
    // earlier one.
    if (finish) return Entry(i) + ".kind: a second finish (the first is " + Entry(*finish) + ")";
    finish = i;
  }
  if (!finish) return std::string("objects: no finish (a level has exactly one, at the end of the road)");
  // CheckPlace has already refused a finish past the end, so only the gap before the end is
  // tested. On a road of 200, a finish at 195 passes and one at 194 fails.
  const float before = level.RoadLength() - level.objects[*finish].distance;
  if (before > kFinishWithin) {
    return Entry(*finish) + ".distance: " + FormatNumber(level.objects[*finish].distance) + " puts the finish " +
           FormatNumber(before) + " before the end of the road (at most " + FormatNumber(kFinishWithin) + ")";
  }
  return std::nullopt;
}

// Finds overlapping pairs by walking the solid objects in road order, but reports the pair that
// comes first in file order.
std::optional<std::string> CheckOverlaps(const LevelData& level) {
  struct Placed {
    Footprint f;
    size_t index;
  };
  std::vector<Placed> solid;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (IsSolid(level.objects[i].kind)) solid.push_back({FootprintOf(level.objects[i], level), i});
  }
  // The index breaks ties, since std::sort may otherwise leave equal starts in any order.
  std::sort(solid.begin(), solid.end(), [](const Placed& a, const Placed& b) {
    return a.f.from != b.f.from ? a.f.from < b.f.from : a.index < b.index;
  });
  // A sweep along the road: only objects whose stretch has not ended can overlap the next one.
  std::optional<std::pair<size_t, size_t>> found;  // (later entry, earlier entry)
  // Points into solid, which must not grow or be reordered from here on.
  std::vector<const Placed*> open;
  for (const Placed& p : solid) {
    std::erase_if(open, [&p](const Placed* q) { return q->f.to <= p.f.from; });
    for (const Placed* q : open) {
      // Whatever is still open began at or before p and ends after p begins, so the two already
      // overlap along the road and only the sides need a test.
      if (p.f.left < q->f.right && q->f.left < p.f.right) {
        const auto pair = std::minmax(p.index, q->index);
        // Keeps the pair with the smallest later index, then the smallest earlier one: of (5,1),
        // (4,3) and (4,2), written later first, (4,2) wins.
        if (!found || pair.second < found->first || (pair.second == found->first && pair.first < found->second)) {
          found = std::make_pair(pair.second, pair.first);
        }
      }
    }
    open.push_back(&p);
  }
  if (!found) return std::nullopt;
  const LevelObject& later = level.objects[found->first];
  const LevelObject& earlier = level.objects[found->second];
  return Entry(found->first) + ".distance: " + FormatNumber(later.distance) + " puts " + WithArticle(later.kind) +
         " on " + WithThe(earlier.kind) + " of " + Entry(found->second);
}

// The flag must match the objects in both directions; the first hazard in file order is the one
// named.
std::optional<std::string> CheckLosable(const LevelData& level) {
  std::optional<size_t> hazard;
  for (size_t i = 0; i < level.objects.size() && !hazard; ++i) {
    if (CanLose(level.objects[i].kind)) hazard = i;
  }
  if (level.losable && !hazard) {
    return std::string(
        "losable: nothing in the level can lose it (no gate pairs, obstacles or enemies); say \"losable\": false");
  }
  if (!level.losable && hazard) {
    const LevelObjectKind kind = level.objects[*hazard].kind;
    return "losable: false, but " + Entry(*hazard) + " (" + WithArticle(kind) + ") can lose the level";
  }
  return std::nullopt;
}

}  // namespace

const char* LevelObjectKindName(LevelObjectKind kind) {
  switch (kind) {
    case LevelObjectKind::Money: return "money";
    case LevelObjectKind::Gates: return "gates";
    case LevelObjectKind::Obstacle: return "obstacle";
    case LevelObjectKind::Enemy: return "enemy";
    case LevelObjectKind::Casino: return "casino";
    case LevelObjectKind::Rays: return "rays";
    case LevelObjectKind::Rotator: return "rotator";
    case LevelObjectKind::Decoration: return "decoration";
    case LevelObjectKind::Finish: return "finish";
  }
  return "?";
}

bool CanLose(LevelObjectKind kind) {
  return kind == LevelObjectKind::Gates || kind == LevelObjectKind::Obstacle || kind == LevelObjectKind::Enemy;
}

// Defined by exclusion, so a newly added kind counts as solid unless it is listed here.
bool IsSolid(LevelObjectKind kind) {
  return kind != LevelObjectKind::Rays && kind != LevelObjectKind::Rotator && kind != LevelObjectKind::Decoration;
}

Footprint FootprintOf(const LevelObject& o, const LevelData& level) {
  const float half = level.HalfWidth();
  // The default is a 1 by 1 square around the object; the cases below change only what differs.
  Footprint f{o.distance - 0.5f, o.distance + 0.5f, o.offset - 0.5f, o.offset + 0.5f};
  switch (o.kind) {
    case LevelObjectKind::Money:
    case LevelObjectKind::Decoration:
      // The stretch runs to the far edge of the last item: 5 items every 2 from 100 give 100 + 4 *
      // 2 + 0.5 = 108.5. A count of 1 adds nothing.
      f.to = o.distance + static_cast<float>(o.count - 1) * o.step + 0.5f;
      break;
    case LevelObjectKind::Gates:
      f = {o.distance - 0.25f, o.distance + 0.25f, -half, half};
      break;
    case LevelObjectKind::Obstacle:
      f.left = o.offset - o.width / 2;
      f.right = o.offset + o.width / 2;
      break;
    case LevelObjectKind::Casino:
      f = {o.distance - kCasinoDepth / 2, o.distance + kCasinoDepth / 2, o.offset - o.width / 2, o.offset + o.width / 2};
      break;
    case LevelObjectKind::Enemy: {
      // An enemy takes up its whole patrol, in whichever direction it is written: offset 1.5 with
      // patrolTo -2 covers -2.5 to 2. Without a patrol both ends are the offset.
      const float to = o.patrolTo.value_or(o.offset);
      f.left = std::min(o.offset, to) - 0.5f;
      f.right = std::max(o.offset, to) + 0.5f;
      break;
    }
    case LevelObjectKind::Finish:
      f = {o.distance - 0.5f, o.distance + 0.5f, -half, half};
      break;
    case LevelObjectKind::Rays:
    case LevelObjectKind::Rotator:
      break;
  }
  return f;
}

std::optional<std::string> CheckLevelRules(const LevelData& level) {
  if (auto broken = CheckRoad(level)) return broken;
  // Built only after CheckRoad has passed, so the path has at least one piece.
  const CoursePath path(level);
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (auto broken = CheckPlace(level, path, i)) return broken;
  }
  if (auto broken = CheckFinish(level)) return broken;
  if (auto broken = CheckOverlaps(level)) return broken;
  return CheckLosable(level);
}
