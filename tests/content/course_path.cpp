// The road's geometry: points along a road with turns, and the corners.
#include "content/course_path.h"

#include <gtest/gtest.h>

namespace {

// Checks where a distance along the road and a sideways offset end up in the world, on roads made
// of straight pieces joined by right-angle turns. Each test builds a path from pieces and a width,
// then asks it for points, corners or segments. Positions are compared axis by axis within 1e-4,
// with a label that tells which point was wrong.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(CoursePath, PointsFollowTheTurns) {
  // 100 along +Z, right onto +X for 60, left back onto +Z for 40.
  const CoursePath path({{100, TurnSide::None}, {60, TurnSide::Right}, {40, TurnSide::Left}}, 6);
  EXPECT_FLOAT_EQ(path.length(), 200);
  ASSERT_EQ(path.corners().size(), 2u);
  EXPECT_FLOAT_EQ(path.corners()[0].distance, 100);
  EXPECT_EQ(path.corners()[0].side, TurnSide::Right);
  // A corner's distance is the sum of the pieces before it: 100 + 60.
  EXPECT_FLOAT_EQ(path.corners()[1].distance, 160);
  const struct {
    float distance, offset;
    Vec3 position;
    float yaw;
    const char* what;
  } cases[] = {
      {0, 0, {0, 0, 0}, 0, "start"},
      {50, 2, {2, 0, 50}, 0, "first piece, right of the centre"},
      {120, 1, {20, 0, 99}, 90, "after the right turn: right is -Z"},
      {180, -1, {59, 0, 120}, 0, "after the left turn: left is -X"},
      {500, 0, {60, 0, 140}, 0, "past the end: the end"},
  };
  for (const auto& c : cases) {
    // For distance 120 and offset 1, 100 go along +Z and 20 along +X, giving (20, 0, 100). One to
    // the right is then -Z, so z becomes 99.
    const CoursePoint p = path.At(c.distance, c.offset);
    ExpectNear(p.position, c.position, c.what);
    EXPECT_FLOAT_EQ(p.yaw, c.yaw) << c.what;
  }
  // One corner shows on both pieces it joins, as the turn out of the earlier and the turn into the
  // later.
  EXPECT_EQ(path.segments()[0].turnOut, TurnSide::Right);
  EXPECT_EQ(path.segments()[1].turnIn, TurnSide::Right);
  EXPECT_EQ(path.segments()[1].turnOut, TurnSide::Left);
}

TEST(CoursePath, FourLeftTurnsComeBackToTheSameHeading) {
  const CoursePath path({{20, TurnSide::None}, {20, TurnSide::Left}, {20, TurnSide::Left}, {20, TurnSide::Left},
                         {20, TurnSide::Left}},
                        6);
  // The piece ends are (0, 20), (-20, 20), (-20, 0), (0, 0) and (0, 20) in x and z. Four turns of
  // 90 degrees must come out as yaw 0, not as a full circle.
  const CoursePoint end = path.At(100);
  EXPECT_FLOAT_EQ(end.yaw, 0);
  ExpectNear(end.position, {0, 0, 20}, "a square and one piece more");
}

}  // namespace
