// Collision geometry of the physics stand-in: axis-aligned boxes for the broad phase, oriented
// boxes and spheres for the exact tests, and ray entry tests.
#pragma once

#include "platform/math/vec.h"

struct Aabb {
  Vec3 min, max;

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
           max.y >= o.max.y && max.z >= o.max.z;
  }
  Aabb Expanded(float margin) const {
    const Vec3 m{margin, margin, margin};
    return {min - m, max + m};
  }
};

// A box with its own axes (unit, orthogonal) and half extents along them.
struct OrientedBox {
  Vec3 center;
  Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 half;
};

struct Sphere {
  Vec3 center;
  float radius = 0;
};

// The world shape of one collider.
struct WorldShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  OrientedBox box;
  Sphere sphere;

  Aabb Bounds() const;
};

// True when the two shapes intersect (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// The distance along the unit direction `dir` at which a ray from `origin` enters the shape,
// within maxDistance. A ray that starts inside a shape does not hit it.
bool RayEntersShape(const WorldShape& shape, Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                    Vec3& normal);

// The distance at which a ray enters an axis-aligned box (0 when it starts inside), within
// maxDistance. `invDir` holds 1 / dir per axis (infinite for a zero component).
bool RayEntersAabb(const Aabb& box, Vec3 origin, Vec3 invDir, float maxDistance, float& distance);
