// Tests of the rotation conventions: Euler angles, look rotations, interpolation and composition.
#include "platform/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>

namespace {

// The Text overloads serve the failure messages: round brackets for vectors, square ones for
// quaternions.
std::string Text(Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

std::string Text(Quat q) {
  std::ostringstream out;
  out << "[" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << "]";
  return out.str();
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
  // A NaN component makes its comparison false, so it ends in the failure below and never counts
  // as near.
  if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
      std::fabs(actual.z - expected.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

// Same rotation: the quaternions agree up to sign, within a small turn in degrees.
::testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 1e-3f) {
  // Quat::Angle gives the same turn for q and -q, which is what makes the sign irrelevant here.
  // Comparing components would reject equal rotations.
  const float turn = Quat::Angle(actual, expected);
  if (turn <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected) << " (off by "
                                       << turn << " degrees)";
}

bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The Euler arguments are pitch, yaw and roll, in degrees. Checking where whole axes land pins
// down the sign and order of the turns without relying on quaternion components.
TEST(QuatEuler, EachAngleTurnsTheWayTheConventionSays) {
  struct Case {
    const char* what;
    Quat rotation;
    Vec3 in, out;
  };
  // For Euler(90, 90, 90) applied to forward, roll leaves it alone, pitch takes it down and yaw
  // leaves down where it is. The angle 3690 is ten full turns plus 90. A zero axis means no turn
  // at all.
  const Case cases[] = {
      {"yaw +90 turns forward right", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
      {"yaw +90 turns right back", Quat::Euler(0, 90, 0), Vec3::Right(), Vec3::Back()},
      {"yaw -90 turns forward left", Quat::Euler(0, -90, 0), Vec3::Forward(), Vec3::Left()},
      {"yaw 180 turns forward back", Quat::Euler(0, 180, 0), Vec3::Forward(), Vec3::Back()},
      {"pitch +90 turns forward down", Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
      {"pitch +90 turns up forward", Quat::Euler(90, 0, 0), Vec3::Up(), Vec3::Forward()},
      {"pitch -90 turns forward up", Quat::Euler(-90, 0, 0), Vec3::Forward(), Vec3::Up()},
      {"roll +90 turns right up", Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
      {"roll +90 turns up left", Quat::Euler(0, 0, 90), Vec3::Up(), Vec3::Left()},
      {"yaw leaves up alone", Quat::Euler(0, 37, 0), Vec3::Up(), Vec3::Up()},
      // Roll first, then pitch, then yaw: roll takes right to up, pitch takes up to forward,
      // yaw takes forward to right.
      {"roll, then pitch, then yaw", Quat::Euler(90, 90, 90), Vec3::Right(), Vec3::Right()},
      {"roll, then pitch, then yaw (2)", Quat::Euler(90, 90, 90), Vec3::Forward(), Vec3::Down()},
      {"pitch then yaw", Quat::Euler(90, 90, 0), Vec3::Up(), Vec3::Right()},
      {"angle-axis about up", Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
      {"angle-axis about right", Quat::AngleAxis(90, Vec3::Right()), Vec3::Forward(), Vec3::Down()},
      {"angle-axis about forward", Quat::AngleAxis(90, Vec3::Forward()), Vec3::Right(), Vec3::Up()},
      {"angle-axis, long axis", Quat::AngleAxis(-90, {0, 7, 0}), Vec3::Forward(), Vec3::Left()},
      {"angle-axis, zero axis", Quat::AngleAxis(90, Vec3::Zero()), Vec3::Forward(), Vec3::Forward()},
      {"large angle", Quat::Euler(0, 3690, 0), Vec3::Forward(), Vec3::Right()},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(c.rotation * c.in, c.out)) << c.what;
}

TEST(QuatEuler, IsYawTimesPitchTimesRoll) {
  // The rightmost factor acts first, so this is roll 50, then pitch 30, then yaw 40.
  const Quat composed =
      Quat::AngleAxis(40, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) *
      Quat::AngleAxis(50, Vec3::Forward());
  EXPECT_TRUE(SameRotation(Quat::Euler(30, 40, 50), composed));
  const Quat otherOrder = Quat::AngleAxis(50, Vec3::Forward()) *
                          Quat::AngleAxis(30, Vec3::Right()) * Quat::AngleAxis(40, Vec3::Up());
  // The reversed product must differ, otherwise the check above would say nothing about the order.
  EXPECT_FALSE(SameRotation(Quat::Euler(30, 40, 50), otherOrder));
}

TEST(QuatEuler, CompositionAppliesTheRightOperandFirst) {
  const Quat yaw = Quat::Euler(0, 90, 0);
  const Quat pitch = Quat::Euler(90, 0, 0);
  // Pitch leaves right alone, then yaw turns it back; the other way yaw turns right back, and
  // pitch turns back up.
  EXPECT_TRUE(Near((yaw * pitch) * Vec3::Right(), Vec3::Back()));
  EXPECT_TRUE(Near((pitch * yaw) * Vec3::Right(), Vec3::Up()));
  // A vector off the axes shows that the product agrees with applying the two turns one after the
  // other.
  const Vec3 v{0.3f, -2, 5};
  EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
}

// One-axis turns agree with the half-angle formula in double precision to the last float bit or
// so, for every quadrant, both signs, quarter-turn borders and angles of many turns.
TEST(QuatEuler, SingleAxisTurnsMatchTheHalfAngleFormula) {
  const float angles[] = {0.5f,   1e-4f,  30,     44.999f, 45,     89.99f,  90,     135,   179.9f,  180,    270,
                          359.9f, 360,    450,    719.9f,  720,    1000,    -0.5f,  -90,   -135,    -180,   -359,
                          -720,   -1000,  123456, -98765,  1e-30f, 33.333f, 12345.678f};
  for (const float degrees : angles) {
    // Reduced by 720 and not 360, because the half angle repeats only after two full turns: at 360
    // degrees w is -1, at 720 it is 1 again. So 123456 becomes 336, a half angle of 168. Doing
    // this in double keeps the reference more exact than the floats under test.
    double reduced = std::fmod(static_cast<double>(degrees), 720.0);
    const double half = reduced * 0.5 * 3.14159265358979323846 / 180.0;
    const float s = static_cast<float>(std::sin(half)), c = static_cast<float>(std::cos(half));
    const Quat yaw = Quat::Euler(0, degrees, 0), pitch = Quat::Euler(degrees, 0, 0), roll = Quat::Euler(0, 0, degrees);
    // The number is the index of the component that carries the sine: x for pitch, y for yaw, z
    // for roll.
    for (const auto& [q, axis] : {std::pair{yaw, 1}, std::pair{pitch, 0}, std::pair{roll, 2}}) {
      const float parts[3] = {q.x, q.y, q.z};
      EXPECT_NEAR(parts[axis], s, 1e-7f) << degrees;
      EXPECT_NEAR(q.w, c, 1e-7f) << degrees;
      // The two unused components must be exactly zero, with no rounding residue. For yaw, index
      // 1, these are indices 2 and 0.
      EXPECT_EQ(parts[(axis + 1) % 3], 0.0f);
      EXPECT_EQ(parts[(axis + 2) % 3], 0.0f);
    }
  }
}

TEST(QuatEuler, AnglesReadBackInsideZeroTo360) {
  struct Case {
    Vec3 in, expected;
  };
  // Negative angles wrap, as -30 to 330, and extra turns drop out, as 730 to 10. Pitch 120 folds
  // to 180 - 120 = 60 with yaw and roll both turned by 180. In the locked cases {90, 30, 20} gives
  // yaw 30 - 20 = 10, and {-90, 30, 20} gives 30 + 20 = 50.
  const Case cases[] = {
      {{30, 40, 50}, {30, 40, 50}},
      {{-30, -40, -50}, {330, 320, 310}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 360, 0}, {0, 0, 0}},
      {{10, 370, 730}, {10, 10, 10}},
      {{89, 10, 20}, {89, 10, 20}},
      {{-89.5f, 200, 300}, {270.5f, 200, 300}},
      // Pitch beyond 90 reads back as the equivalent triple with pitch inside -90..90.
      {{180, 0, 0}, {0, 180, 180}},
      {{120, 0, 0}, {60, 180, 180}},
      // Gimbal lock: at pitch +90 only yaw - roll matters, at -90 only yaw + roll; roll reads 0.
      {{90, 0, 0}, {90, 0, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{270, 100, 0}, {270, 100, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 angles = Quat::Euler(c.in).EulerAngles();
    // The comparison does not wrap around: where 0 is expected, a reading of 359.999 would fail.
    EXPECT_TRUE(Near(angles, c.expected, 2e-3f)) << Text(c.in);
  }
}

TEST(QuatEuler, RoundTripsOverAGridIncludingGimbalLock) {
  // The pitches cluster around plus and minus 90, where yaw and roll stop being independent, and
  // include values just beside the lock.
  const float pitches[] = {-450, -180, -90.0f, -89.99f, -45, -0.001f, 0,    0.5f, 30,
                           89.9f, 90,  90.01f, 135,     180, 269.99f,  270, 359.9f, 1000};
  const float others[] = {-720, -270, -90, -12.5f, 0, 0.01f, 45, 90, 179.99f, 180, 300, 359.999f, 5000};
  for (float pitch : pitches) {
    for (float yaw : others) {
      for (float roll : others) {
        const Vec3 in{pitch, yaw, roll};
        const Quat q = Quat::Euler(in);
        const Vec3 angles = q.EulerAngles();
        for (float a : {angles.x, angles.y, angles.z}) {
          // The upper bound is strict. A tiny negative angle plus 360 can round to exactly 360 in
          // float, and that has to read as 0.
          ASSERT_TRUE(a >= 0.0f && a < 360.0f) << Text(in) << " -> " << Text(angles);
        }
        // Compares rotations, not angles, since several triples describe one rotation: {120, 0, 0}
        // reads back as {60, 180, 180}. The sign of the quaternion may also differ after the round
        // trip.
        ASSERT_TRUE(SameRotation(Quat::Euler(angles), q)) << Text(in) << " -> " << Text(angles);
      }
    }
  }
}

TEST(QuatEuler, DegenerateQuaternionsGiveFiniteAngles) {
  // A zero quaternion stands for no rotation, so it reads as zero angles without dividing by its
  // length. The next one is the identity scaled by 3.
  EXPECT_EQ(Quat(0, 0, 0, 0).EulerAngles(), Vec3::Zero());
  EXPECT_EQ(Quat(0, 0, 0, 3).EulerAngles(), Vec3::Zero());
  // Not unit length: the angles of the rotation it stands for.
  const Quat q = Quat::Euler(20, 30, 40);
  EXPECT_TRUE(Near(Quat(q.x * 2, q.y * 2, q.z * 2, q.w * 2).EulerAngles(), {20, 30, 40}, 2e-3f));
}

TEST(QuatLookRotation, ForwardAndUpLandWhereAsked) {
  struct Case {
    Vec3 forward, up;
  };
  // Several of these ups are not at right angles to the forward. The forward is met exactly, while
  // up is just a hint for the roll.
  const Case cases[] = {
      {Vec3::Forward(), Vec3::Up()}, {Vec3::Right(), Vec3::Up()}, {Vec3::Back(), Vec3::Up()},
      {{1, 0, 1}, Vec3::Up()},       {{0, 1, 1}, Vec3::Up()},     {{3, -2, 5}, {0.2f, 1, 0.1f}},
      {Vec3::Forward(), {1, 1, 0}},  {Vec3::Down(), Vec3::Forward()},
      {{0, 0, 5}, {0, 3, 0}},  // lengths do not matter
  };
  for (const Case& c : cases) {
    const Quat q = Quat::LookRotation(c.forward, c.up);
    const Vec3 f = c.forward.Normalized();
    // Rebuilds the expected axes from the inputs: right is at right angles to both up and forward,
    // and the final up is the cross product of forward and right. For forward {0, 1, 1} that up
    // leans back from Vec3::Up().
    const Vec3 right = Vec3::Cross(c.up, f).Normalized();
    EXPECT_TRUE(Near(q * Vec3::Forward(), f)) << Text(c.forward) << " " << Text(c.up);
    EXPECT_TRUE(Near(q * Vec3::Right(), right)) << Text(c.forward) << " " << Text(c.up);
    EXPECT_TRUE(Near(q * Vec3::Up(), Vec3::Cross(f, right))) << Text(c.forward) << " " << Text(c.up);
    EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-6f);
  }
}

TEST(QuatLookRotation, MatchesEulerForPlainCases) {
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Forward()), Quat::Identity()));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Back()), Quat::Euler(0, 180, 0)));
  // Halfway between forward and down is a pitch of +45, as positive pitch turns forward down.
  EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0)));
  // Rolling by -90 takes up to right, the opposite of the +90 case in the Euler table.
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Forward(), Vec3::Right()), Quat::Euler(0, 0, -90)));
}

TEST(QuatLookRotation, DegenerateInputsStayFinite) {
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
  // Up along the forward leaves the roll open; the forward must still be honoured.
  struct Case {
    Vec3 forward, up;
  };
  // In these pairs the cross product of up and forward is zero, so it gives no right axis to build
  // on. They cover parallel, opposite and zero ups.
  const Case cases[] = {{Vec3::Up(), Vec3::Up()},
                        {Vec3::Down(), Vec3::Up()},
                        {{2, 0, 0}, {-1, 0, 0}},
                        {Vec3::Back(), Vec3::Forward()},
                        {{1, 2, 3}, Vec3::Zero()}};
  for (const Case& c : cases) {
    const Quat q = Quat::LookRotation(c.forward, c.up);
    ASSERT_TRUE(IsFinite(q)) << Text(c.forward);
    EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward.Normalized())) << Text(c.forward);
  }
}

TEST(QuatFromToRotation, TurnsOneDirectionIntoTheOtherTheShortWay) {
  struct Case {
    Vec3 from, to;
  };
  // For opposite directions the cross product is zero and gives no axis, so one has to be chosen.
  // The {0, 0, 4} to {0, 0, 9} pair has equal directions and different lengths, and must give no
  // turn.
  const Case cases[] = {{Vec3::Forward(), Vec3::Right()}, {Vec3::Forward(), Vec3::Back()},
                        {Vec3::Up(), Vec3::Down()},       {{1, 2, 3}, {-2, 0.5f, 1}},
                        {{0, 0, 4}, {0, 0, 9}},           {{1, 1, 0}, {-1, -1, 0}}};
  for (const Case& c : cases) {
    const Quat q = Quat::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << Text(c.from) << Text(c.to);
    // The turn is as large as the angle between the directions, which rules out extra twist about
    // the target.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec3::Angle(c.from, c.to), 1e-3f);
  }
  // Forward to back is a half turn about up, so up stays up.
  EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::Forward(), Vec3::Back()) * Vec3::Up(), Vec3::Up()));
  EXPECT_EQ(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
}

TEST(QuatSlerp, HalfwayAndQuarterwayFollowTheArc) {
  const Quat a = Quat::Identity();
  const Quat b = Quat::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
  // A spherical blend moves at constant angular speed (a normalised linear one would be at 21.6).
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 22.5f, 0)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1), a));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 3), b));
  // A pair that shares no axis: at 0.3 the blend must have covered 0.3 of the whole angle from the
  // start.
  const Quat general = Quat::Slerp(Quat::Euler(10, 20, 30), Quat::Euler(50, 100, -20), 0.3f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(10, 20, 30), general),
              0.3f * Quat::Angle(Quat::Euler(10, 20, 30), Quat::Euler(50, 100, -20)), 1e-3f);
}

TEST(QuatSlerp, TakesTheShorterArc) {
  const Quat a = Quat::Identity();
  // Yaw 270 is yaw -90; its quaternion lies in the other hemisphere.
  const Quat b = Quat::Euler(0, 270, 0);
  // Confirms the premise. Yaw 270 has w = cos(135), about -0.71, and the dot product with the
  // identity is just w. Without handling the sign the halfway point would be yaw 135 instead of
  // -45.
  ASSERT_LT(Quat::Dot(a, b), 0.0f);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, -45, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, -45, 0)));
  // The same rotation with the opposite sign, now on the near side, must give the same halfway
  // point.
  const Quat negated{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, negated, 0.5f), Quat::Euler(0, -45, 0)));
}

TEST(QuatSlerp, NearlyEqualRotationsStayFinite) {
  const Quat a = Quat::Euler(10, 20, 30);
  // The usual slerp formula divides by the sine of the angle between the ends, which is almost
  // zero here and exactly zero when blending a with itself. The gap of about 0.0001 degrees is
  // below SameRotation's tolerance, so comparing with a holds for every t in the list.
  const Quat b = Quat::Euler(10, 20, 30.0001f);
  for (float t : {0.0f, 0.5f, 1.0f}) {
    EXPECT_TRUE(IsFinite(Quat::Slerp(a, b, t)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, t), a));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, a, t), a));
  }
}

TEST(QuatLerp, IsNormalisedAndClamped) {
  const Quat a = Quat::Euler(0, 0, 0);
  const Quat b = Quat::Euler(0, 120, 0);
  const Quat mid = Quat::Lerp(a, b, 0.5f);
  // The plain average of these two has a squared length of 0.75, so this fails if the blend is not
  // normalised.
  EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-6f);
  // Halfway, a normalised linear blend agrees with the spherical one by symmetry; at other
  // fractions it would drift from the even angle.
  EXPECT_TRUE(SameRotation(mid, Quat::Euler(0, 60, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 5), b));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, -5), a));
}

TEST(QuatInverse, UndoesTheRotation) {
  const Quat rotations[] = {Quat::Euler(10, 20, 30), Quat::Euler(90, 0, 0), Quat::Euler(-45, 200, 15),
                            Quat::AngleAxis(33, {1, 2, 3})};
  const Vec3 v{1, -2, 0.5f};
  for (const Quat& q : rotations) {
    // Both orders are checked, since quaternion products generally depend on the order.
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity())) << Text(q);
    EXPECT_TRUE(SameRotation(Quat::Inverse(q) * q, Quat::Identity())) << Text(q);
    EXPECT_TRUE(Near(Quat::Inverse(q) * (q * v), v)) << Text(q);
  }
  // The inverse divides by the squared length, 2 / 4 = 0.5, so a non-unit quaternion gets a true
  // inverse. A zero one has none and gives the identity.
  EXPECT_EQ(Quat::Inverse(Quat(0, 0, 0, 2)), Quat(0, 0, 0, 0.5f));
  EXPECT_EQ(Quat::Inverse(Quat(0, 0, 0, 0)), Quat::Identity());
}

TEST(QuatAngle, IsTheTurnBetweenTwoRotations) {
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90, 1e-4f);
  // The shorter way round counts: 270 reads as 90, and 180 is the largest possible turn.
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 270, 0)), 90, 1e-4f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 190, 0)), 180, 1e-4f);
  // Guards small turns. The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in
  // float, so an arccosine taken from it would give 0.
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0.01f, 0, 0)), 0.01f, 1e-5f);
  const Quat q = Quat::Euler(10, 20, 30);
  EXPECT_NEAR(Quat::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0, 1e-3f);
}

TEST(QuatNormalized, UnitOrIdentity) {
  EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
  EXPECT_EQ(Quat(0, 0, 0, 2).Normalized(), Quat::Identity());
  // Length 2, so the components halve. The case below keeps its negative sign: normalising scales
  // and does not flip to the other hemisphere.
  EXPECT_EQ(Quat(1, 1, 1, 1).Normalized(), Quat(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Quat(0, -3, 0, 0).Normalized(), Quat(0, -1, 0, 0));
}

TEST(QuatRotate, KeepsLengthsAndAngles) {
  const Quat q = Quat::Euler(17, -63, 122);
  const Vec3 a{1, 2, 3}, b{-4, 0.5f, 2};
  EXPECT_NEAR((q * a).Length(), a.Length(), 1e-5f);
  // Equal dot products together with equal lengths mean the angle between the vectors is kept. The
  // tolerance is wider because the products add up more rounding.
  EXPECT_NEAR(Vec3::Dot(q * a, q * b), Vec3::Dot(a, b), 1e-4f);
  EXPECT_EQ(Quat::Identity() * a, a);
}

}  // namespace
