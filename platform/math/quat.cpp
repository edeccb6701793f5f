// Game math: rotations as unit quaternions. Builders and conversions work in double precision
// internally and hand back floats, so that Euler angles and look rotations round-trip cleanly.
#include "platform/math/quat.h"

#include <cmath>

namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDegToRadD = kPiD / 180.0;
constexpr double kRadToDegD = 180.0 / kPiD;

struct DVec3 {
  double x, y, z;
};

struct DQuat {
  double x, y, z, w;
};

DVec3 ToDouble(Vec3 v) { return {v.x, v.y, v.z}; }
DQuat ToDouble(Quat q) { return {q.x, q.y, q.z, q.w}; }

Quat ToFloat(DQuat q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}

double Dot(DVec3 a, DVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(DVec3 v) { return std::sqrt(Dot(v, v)); }
DVec3 Scaled(DVec3 v, double s) { return {v.x * s, v.y * s, v.z * s}; }
DVec3 Cross(DVec3 a, DVec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

DQuat Mul(DQuat a, DQuat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

DQuat NormalizedD(DQuat q) {
  const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(length > 1e-30)) return {0, 0, 0, 1};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Rotation about a unit axis. The angle is reduced by whole double turns first (which leaves
// the quaternion unchanged, sign included) so that large angles keep their precision.
DQuat AboutUnitAxis(double degrees, DVec3 unitAxis) {
  // No turn (most Euler triples have a zero or two): the same quaternion without the library
  // calls, signed zero included (sin(+-0) is +-0, cos(+-0) is 1).
  if (degrees == 0) return {unitAxis.x * degrees, unitAxis.y * degrees, unitAxis.z * degrees, 1};
  const double half = (std::fabs(degrees) < 720.0 ? degrees : std::fmod(degrees, 720.0)) * 0.5 * kDegToRadD;
  const double s = std::sin(half);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}

// Wraps an angle in degrees into [0, 360) as a float; a value that rounds up to 360 becomes 0.
float Wrap360(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  if (result >= 360.0f || result == 0.0f) return 0.0f;
  return result;
}

// Builds the rotation whose columns are the given orthonormal basis (right, up, forward).
DQuat FromBasis(DVec3 right, DVec3 up, DVec3 forward) {
  const double m00 = right.x, m01 = up.x, m02 = forward.x;
  const double m10 = right.y, m11 = up.y, m12 = forward.y;
  const double m20 = right.z, m21 = up.z, m22 = forward.z;
  const double trace = m00 + m11 + m22;
  // Divide by the largest of the four candidates to stay well conditioned.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  }
  if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  }
  if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  }
  const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
  return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

// Lengths below this have no usable direction.
constexpr double kNearZeroLength = 1e-12;

DQuat FromTo(DVec3 from, DVec3 to) {
  const double fromLength = Length(from);
  const double toLength = Length(to);
  if (!(fromLength > kNearZeroLength) || !(toLength > kNearZeroLength)) return {0, 0, 0, 1};
  const DVec3 f = Scaled(from, 1.0 / fromLength);
  const DVec3 t = Scaled(to, 1.0 / toLength);
  // (cross, 1 + dot) is the rotation scaled by 2 cos(angle / 2); it only vanishes for opposite
  // directions.
  const DVec3 c = Cross(f, t);
  const DQuat q{c.x, c.y, c.z, 1.0 + Dot(f, t)};
  if (std::sqrt(Dot(c, c) + q.w * q.w) > 1e-10) return NormalizedD(q);
  // Opposite: a half turn about the part of world up that is perpendicular to `from` (so a
  // turn from forward to back is a yaw), or about the right axis when `from` is vertical.
  DVec3 axis = Cross(Cross(f, {0, 1, 0}), f);
  if (!(Length(axis) > 1e-6)) axis = Cross(Cross(f, {1, 0, 0}), f);
  axis = Scaled(axis, 1.0 / Length(axis));
  return {axis.x, axis.y, axis.z, 0.0};
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const DVec3 a = ToDouble(axis);
  const double length = Length(a);
  if (!(length > kNearZeroLength)) return Identity();
  return ToFloat(AboutUnitAxis(degrees, Scaled(a, 1.0 / length)));
}

Quat Quat::Euler(Vec3 degrees) {
  // Most turns are about one axis: the others are the identity, and multiplying by it is exact.
  DQuat q = AboutUnitAxis(degrees.y, {0, 1, 0});
  if (degrees.x != 0) q = Mul(q, AboutUnitAxis(degrees.x, {1, 0, 0}));
  if (degrees.z != 0) q = Mul(q, AboutUnitAxis(degrees.z, {0, 0, 1}));
  return ToFloat(q);
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const DVec3 f0 = ToDouble(forward);
  const double forwardLength = Length(f0);
  if (!(forwardLength > kNearZeroLength)) return Identity();
  const DVec3 f = Scaled(f0, 1.0 / forwardLength);
  DVec3 right = Cross(ToDouble(up), f);
  const double rightLength = Length(right);
  // An up along the forward (or a zero up) leaves the roll open: take the shortest turn of +Z.
  if (!(rightLength > 1e-9 * std::fmax(1.0, Length(ToDouble(up))))) {
    return ToFloat(FromTo({0, 0, 1}, f));
  }
  right = Scaled(right, 1.0 / rightLength);
  const DVec3 trueUp = Cross(f, right);
  return ToFloat(NormalizedD(FromBasis(right, trueUp, f)));
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) { return ToFloat(FromTo(ToDouble(from), ToDouble(to))); }

Quat Quat::Slerp(Quat a, Quat b, float t) {
  const double k = math::Clamp01(t);
  const DQuat p = ToDouble(a);
  DQuat q = ToDouble(b);
  double cosine = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
  if (cosine < 0.0) {  // the shorter arc
    q = {-q.x, -q.y, -q.z, -q.w};
    cosine = -cosine;
  }
  double wp = 1.0 - k;
  double wq = k;
  // Very close rotations: the sine below vanishes, and the linear blend is exact enough.
  if (cosine < 0.9999) {
    const double angle = std::acos(cosine);
    const double sine = std::sin(angle);
    wp = std::sin((1.0 - k) * angle) / sine;
    wq = std::sin(k * angle) / sine;
  }
  return ToFloat(NormalizedD({wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z,
                             wp * p.w + wq * q.w}));
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  const double k = math::Clamp01(t);
  const DQuat p = ToDouble(a);
  DQuat q = ToDouble(b);
  if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0.0) q = {-q.x, -q.y, -q.z, -q.w};
  const double j = 1.0 - k;
  return ToFloat(NormalizedD({j * p.x + k * q.x, j * p.y + k * q.y, j * p.z + k * q.z,
                             j * p.w + k * q.w}));
}

float Quat::Angle(Quat a, Quat b) {
  // The turn that takes a to b; atan2 stays precise for tiny angles, where acos of the dot is not.
  const DQuat p = ToDouble(a);
  const DQuat d = Mul({-p.x, -p.y, -p.z, p.w}, ToDouble(b));
  const double vectorLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return static_cast<float>(2.0 * std::atan2(vectorLength, std::fabs(d.w)) * kRadToDegD);
}

Vec3 Quat::EulerAngles() const {
  // With q = yaw * pitch * roll and half angles Y, X, Z:
  //   w + x = (cos X + sin X) cos(Y - Z)     y - z = (cos X + sin X) sin(Y - Z)
  //   w - x = (cos X - sin X) cos(Y + Z)     y + z = (cos X - sin X) sin(Y + Z)
  // Each pair gives one combination of yaw and roll, and the sizes of the pairs give the pitch.
  // Nothing here divides, so there is no NaN at pitch +-90 (gimbal lock), and a zero or
  // non-unit quaternion works too. A sign flip of either size is absorbed by a half turn of
  // the combination, which still rebuilds the same quaternion.
  const DQuat q = ToDouble(*this);
  const double plusX = std::hypot(q.w + q.x, q.y - q.z);   // cos X + sin X, up to sign
  const double minusX = std::hypot(q.w - q.x, q.y + q.z);  // cos X - sin X, up to sign
  double difference = std::atan2(q.y - q.z, q.w + q.x);    // (yaw - roll) / 2
  double sum = std::atan2(q.y + q.z, q.w - q.x);           // (yaw + roll) / 2
  // At gimbal lock one combination is undefined; put the whole turn into the yaw, roll 0.
  // The margin is float rounding: below it the combination is noise and weighs nothing.
  const double lockEpsilon = 1e-7 * (plusX + minusX);
  if (minusX <= lockEpsilon) sum = difference;
  if (plusX <= lockEpsilon) difference = sum;
  const double pitch = 2.0 * std::atan2(plusX - minusX, plusX + minusX);
  return {Wrap360(pitch * kRadToDegD), Wrap360((sum + difference) * kRadToDegD),
          Wrap360((sum - difference) * kRadToDegD)};
}

Quat Quat::NormalizedCarefully() const { return ToFloat(NormalizedD(ToDouble(*this))); }
