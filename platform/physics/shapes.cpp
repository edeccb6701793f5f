// Collision geometry: separating-axis test for boxes, closest point for box and sphere, slab
// tests for rays.
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

float Abs(float v) { return std::fabs(v); }

Aabb BoxBounds(const OrientedBox& b) {
  // Half extent of the box along each world axis.
  Vec3 e;
  // Absolute values let each box axis push the bounds outwards whichever way it points. A box with
  // half extents of 1, turned 45 degrees about y, gets e.x = 0.707 + 0 + 0.707, about 1.41, while
  // e.y stays 1.
  e.x = Abs(b.axis[0].x) * b.half.x + Abs(b.axis[1].x) * b.half.y + Abs(b.axis[2].x) * b.half.z;
  e.y = Abs(b.axis[0].y) * b.half.x + Abs(b.axis[1].y) * b.half.y + Abs(b.axis[2].y) * b.half.z;
  e.z = Abs(b.axis[0].z) * b.half.x + Abs(b.axis[1].z) * b.half.y + Abs(b.axis[2].z) * b.half.z;
  return {b.center - e, b.center + e};
}

float HalfOf(const Vec3& half, int i) { return i == 0 ? half.x : (i == 1 ? half.y : half.z); }

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  // Separating axis test over the 15 candidate axes, in a's frame.
  constexpr float kParallel = 1e-6f;
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
      // Parallel edges have a cross product near zero, so the edge tests below would compare
      // rounding noise with rounding noise and could report a false gap. The padding tips such
      // cases towards overlap.
      ar[i][j] = Abs(r[i][j]) + kParallel;
    }
  }
  const Vec3 d = b.center - a.center;
  const float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
  const float ah[3] = {a.half.x, a.half.y, a.half.z};
  const float bh[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    const float rb = bh[0] * ar[i][0] + bh[1] * ar[i][1] + bh[2] * ar[i][2];
    // Strictly greater, so boxes that just touch go on to the next axis and end up overlapping.
    if (Abs(t[i]) > ah[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ah[0] * ar[0][j] + ah[1] * ar[1][j] + ah[2] * ar[2][j];
    const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (Abs(proj) > ra + bh[j]) return false;
  }
  // The remaining nine axes are the cross products of an edge of a and an edge of b. In a's frame
  // the product with axis i has no component along i, so only the i1 and i2 terms appear. The axes
  // are not normalized, which is fine because proj, ra and rb all scale by the same length.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ah[i1] * ar[i2][j] + ah[i2] * ar[i1][j];
      const float rb = bh[j1] * ar[i][j2] + bh[j2] * ar[i][j1];
      const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (Abs(proj) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxSphereOverlap(const OrientedBox& b, const Sphere& s) {
  const Vec3 d = s.center - b.center;
  float distSq = 0;
  for (int i = 0; i < 3; ++i) {
    const float p = Vec3::Dot(d, b.axis[i]);
    const float h = HalfOf(b.half, i);
    // Only the part of the offset beyond the faces counts. With h = 1 and p = 3 this axis adds 4;
    // a center within the box adds nothing and overlaps at any radius.
    const float outside = Abs(p) - h;
    if (outside > 0) distSq += outside * outside;
  }
  return distSq <= s.radius * s.radius;
}

bool SpheresOverlap(const Sphere& a, const Sphere& b) {
  const float r = a.radius + b.radius;
  return (a.center - b.center).LengthSquared() <= r * r;
}

bool RayEntersBox(const OrientedBox& b, Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                  Vec3& normal) {
  const Vec3 rel = origin - b.center;
  float tEnter = -INFINITY, tExit = INFINITY;
  int enterAxis = -1;
  float enterSign = 1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = Vec3::Dot(rel, b.axis[i]);
    const float d = Vec3::Dot(dir, b.axis[i]);
    const float h = HalfOf(b.half, i);
    // Kept apart from the slab distances. A start exactly on a face still counts as inside, so it
    // gives no hit.
    if (Abs(o) > h) inside = false;
    // The ray runs along this slab and never crosses its faces, so the start alone decides, and
    // the division below is avoided.
    if (Abs(d) < 1e-12f) {
      if (Abs(o) > h) return false;
      continue;
    }
    // With h = 1, o = -5 and d = 1 the ray enters at 4 and leaves at 6, through the negative face.
    // With o = 5 and d = -1 the two come out as 6 and 4, so they are swapped and the normal turns
    // positive.
    float t1 = (-h - o) / d, t2 = (h - o) / d;
    float sign = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // enterAxis stays -1 when the direction is zero on all three axes. A negative tEnter means the
  // box was entered behind the origin.
  if (inside || enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
  distance = tEnter;
  normal = b.axis[enterAxis] * enterSign;
  return true;
}

bool RayEntersSphere(const Sphere& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                     Vec3& normal) {
  const Vec3 m = origin - s.center;
  const float c = Vec3::Dot(m, m) - s.radius * s.radius;
  if (c < 0) return false;  // starts inside
  const float b = Vec3::Dot(m, dir);
  if (b > 0) return false;  // points away
  // The quadratic's leading coefficient is taken as 1, so dir must be unit length. For a sphere of
  // radius 1 centered 5 ahead, b = -5 and c = 24, which gives disc = 1 and t = 4.
  const float disc = b * b - c;
  if (disc < 0) return false;
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return false;
  distance = t;
  normal = (origin + dir * t - s.center).Normalized();
  return true;
}

}  // namespace

Aabb WorldShape::Bounds() const {
  if (kind == Kind::Box) return BoxBounds(box);
  const Vec3 r{sphere.radius, sphere.radius, sphere.radius};
  return {sphere.center - r, sphere.center + r};
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlap(a.box, b.box);
  if (a.kind == K::Box) return BoxSphereOverlap(a.box, b.sphere);
  // The mixed test takes the box first, so the arguments trade places; the answer is the same
  // either way round.
  if (b.kind == K::Box) return BoxSphereOverlap(b.box, a.sphere);
  return SpheresOverlap(a.sphere, b.sphere);
}

bool RayEntersShape(const WorldShape& shape, Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                    Vec3& normal) {
  if (shape.kind == WorldShape::Kind::Box) return RayEntersBox(shape.box, origin, dir, maxDistance, distance, normal);
  return RayEntersSphere(shape.sphere, origin, dir, maxDistance, distance, normal);
}

bool RayEntersAabb(const Aabb& box, Vec3 origin, Vec3 invDir, float maxDistance, float& distance) {
  float tMin = 0, tMax = maxDistance;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float inv[3] = {invDir.x, invDir.y, invDir.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int i = 0; i < 3; ++i) {
    // A start exactly on a slab border would give 0 * infinity, which is NaN, so this axis is
    // decided by position alone.
    if (std::isinf(inv[i])) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) * inv[i], t2 = (hi[i] - o[i]) * inv[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  return true;
}
