// Tests of the vector operations and the scalar helpers of the game math.
#include "platform/math/vec.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Pins the vector and scalar helpers to values worked out by hand. Near compares two vectors axis
// by axis and, on failure, prints both through Text. Near is used where rounding may enter, while
// plain equality is used where the result must be exactly an axis, an endpoint or an untouched
// input. The tables put degenerate input, such as zero vectors and empty ranges, next to ordinary
// cases.
std::string Text(Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
  // The tolerance is absolute and per axis. A NaN makes its comparison false, so it ends in the
  // failure below.
  if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
      std::fabs(actual.z - expected.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

TEST(Vec3, CrossFollowsTheLeftHandedAxes) {
  // right = Cross(up, forward) is what the look rotation is built on.
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  // Swapping the operands of a cross product flips its sign, so these cyclic orders pin the
  // operand order as well as the axes.
  EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
}

TEST(Vec3, NormalizedHasUnitLengthOrIsZero) {
  struct Case {
    Vec3 in, expected;
  };
  // (3, 4, 0) has length 5. A vector 1e-3 long still has a direction, while one about 1.4e-7 long
  // counts as zero.
  const Case cases[] = {
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
      {{0, -1000, 0}, Vec3::Down()},
      {{0, 0, 1e-3f}, Vec3::Forward()},
      {{0, 0, 0}, Vec3::Zero()},
      {{1e-7f, -1e-7f, 0}, Vec3::Zero()},  // below any meaningful direction
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(c.in.Normalized(), c.expected)) << Text(c.in);
}

TEST(Vec3, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vec3 a{0, 10, -2}, b{4, 20, 2};
  EXPECT_TRUE(Near(Vec3::Lerp(a, b, 0.25f), {1, 12.5f, -1}));
  // Clamped results are compared exactly: a factor outside 0..1 must give the endpoint itself, not
  // a rounded neighbour.
  EXPECT_EQ(Vec3::Lerp(a, b, -3), a);
  EXPECT_EQ(Vec3::Lerp(a, b, 7), b);
  // On x, 0 + 4 * 1.5 = 6; a factor of -1 goes one whole span back from a.
  EXPECT_TRUE(Near(Vec3::LerpUnclamped(a, b, 1.5f), {6, 25, 4}));
  EXPECT_TRUE(Near(Vec3::LerpUnclamped(a, b, -1), {-4, 0, -6}));
}

TEST(Vec3, MoveTowardsStepsButNeverOvershoots) {
  const Vec3 from{0, 0, 0}, to{0, 0, 10};
  EXPECT_TRUE(Near(Vec3::MoveTowards(from, to, 3), {0, 0, 3}));
  EXPECT_EQ(Vec3::MoveTowards(from, to, 10), to);
  EXPECT_EQ(Vec3::MoveTowards(from, to, 25), to);
  // The distance here is zero, so dividing by it would give NaN and fail the comparison.
  EXPECT_EQ(Vec3::MoveTowards(to, to, 1), to);
  // A negative step would walk away from the target; it stays put instead.
  EXPECT_EQ(Vec3::MoveTowards(from, to, -2), from);
  EXPECT_EQ(Vec3::MoveTowards(from, to, 0), from);
}

TEST(Vec3, AngleInDegrees) {
  struct Case {
    Vec3 a, b;
    float degrees;
  };
  // Inputs need not be unit vectors. In the tiny case the cosine rounds to 1 in float, so an angle
  // taken from it would be 0 instead of about 0.0057 degrees.
  const Case cases[] = {
      {Vec3::Right(), Vec3::Up(), 90},
      {Vec3::Forward(), Vec3::Back(), 180},
      {{2, 0, 0}, {5, 5, 0}, 45},
      {{1, 0, 0}, {1, 1e-4f, 0}, 1e-4f * 57.29578f},  // tiny angles stay precise
      {{1, 1, 1}, {1, 1, 1}, 0},
      {Vec3::Zero(), Vec3::Up(), 0},
  };
  for (const Case& c : cases) {
    // The tolerance is 1e-4 degrees up to one degree and relative above, which makes 0.018 at 180.
    EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.degrees, 1e-4f * std::fmax(1.0f, c.degrees))
        << Text(c.a) << " " << Text(c.b);
  }
}

TEST(Vec3, ProjectAndProjectOnPlane) {
  const Vec3 v{1, 2, 3};
  EXPECT_TRUE(Near(Vec3::Project(v, {0, 5, 0}), {0, 2, 0}));
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(v, {0, 5, 0}), {1, 0, 3}));
  // The dot product 4 over the squared normal length 2 gives 2, so (2, 0, 2) is taken off v.
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(v, {1, 0, 1}), {-1, 2, 1}));
  // A zero axis has no direction: the projection is zero and the plane version takes nothing away.
  EXPECT_EQ(Vec3::Project(v, Vec3::Zero()), Vec3::Zero());
  EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::Zero()), v);
}

TEST(Vec2, LerpClampsAndLerpUnclampedExtrapolates) {
  EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 4}, 0.5f), Vec2(1, 2));
  EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 4}, 2), Vec2(2, 4));
  EXPECT_EQ(Vec2::LerpUnclamped({0, 0}, {2, 4}, 2), Vec2(4, 8));
}

TEST(VecScalar, ClampLerpAndInverseLerp) {
  EXPECT_EQ(math::Clamp(5, 0, 3), 3);
  EXPECT_EQ(math::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(math::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(math::Lerp(10, 20, 1.5f), 20);
  EXPECT_EQ(math::LerpUnclamped(10, 20, 1.5f), 25);
  EXPECT_EQ(math::InverseLerp(10, 20, 12.5f), 0.25f);
  // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
  EXPECT_EQ(math::InverseLerp(20, 10, 12.5f), 0.75f);
  EXPECT_EQ(math::InverseLerp(10, 20, 30), 1);
  EXPECT_EQ(math::InverseLerp(10, 20, 0), 0);
  EXPECT_EQ(math::InverseLerp(5, 5, 7), 0);  // no division by zero
}

TEST(VecScalar, ApproximatelyIsRelativeForLargeValues) {
  EXPECT_TRUE(math::Approximately(1.0f, 1.000001f));
  EXPECT_FALSE(math::Approximately(1.0f, 1.0001f));
  // A purely relative test would reject this pair, so values near zero need an absolute allowance.
  EXPECT_TRUE(math::Approximately(0.0f, 1e-6f));
  EXPECT_TRUE(math::Approximately(100000.0f, 100000.5f));
  EXPECT_FALSE(math::Approximately(100000.0f, 100002.0f));
}

TEST(VecScalar, Repeat360StaysInsideZeroTo360) {
  struct Case {
    float in, expected;
  };
  // 1e6 is 2777 turns of 360 plus 280. For -1e-6, adding 360 rounds to 360 in float, which must
  // come out as 0 to stay below the upper bound.
  const Case cases[] = {{0, 0},      {-0.0f, 0},   {360, 0},        {720, 0},    {-90, 270},
                        {450, 90},   {-450, 270},  {360.5f, 0.5f},  {1e6f, 280}, {-1e-6f, 0}};
  for (const Case& c : cases) {
    const float r = math::Repeat360(c.in);
    EXPECT_GE(r, 0.0f) << c.in;
    EXPECT_LT(r, 360.0f) << c.in;
    EXPECT_NEAR(r, c.expected, 1e-3f) << c.in;
  }
  // Negative zero passes the >= 0 check above, so its sign bit is tested separately.
  EXPECT_FALSE(std::signbit(math::Repeat360(-0.0f)));
}

}  // namespace
