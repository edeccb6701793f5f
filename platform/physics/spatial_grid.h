// SpatialGrid: the broad phase of the physics world. A uniform grid of square cells over the
// ground plane (x and z; every cell reaches from the lowest to the highest y), each listing the
// items whose bounds touch it. Queries visit the cells of a box, or the cells a ray crosses in
// order, so their cost follows what lies nearby rather than the number of items.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/shapes.h"

class SpatialGrid {
 public:
  struct CellRange {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
    int64_t Count() const {
      return x1 < x0 || z1 < z0 ? 0 : (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1);
    }
  };

  explicit SpatialGrid(float cellSize = 4.0f) : cellSize_(cellSize), invCell_(1.0f / cellSize) {}

  float cellSize() const { return cellSize_; }
  // The cells a box touches; `box` must be finite.
  CellRange RangeOf(const Aabb& box) const;

  void Insert(int32_t item, CellRange range);
  void Remove(int32_t item, CellRange range);

  // Calls f(item) for every item listed in the range's cells; an item that spans several cells
  // is seen once per cell.
  template <class F>
  void ForEachIn(CellRange range, F&& f) const {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      for (int32_t x = range.x0; x <= range.x1; ++x) {
        const std::vector<int32_t>* items = Find(x, z);
        if (!items) continue;
        for (int32_t item : *items) f(item);
      }
    }
  }

  // Visits the cells that a ray from `origin` along the unit direction `dir` crosses within
  // maxDistance, nearest first, inside the area that holds items: visit(items, tExit) gets a
  // cell's items and the distance at which the ray leaves the cell, and returns false to stop.
  template <class F>
  void WalkRay(Vec3 origin, Vec3 dir, float maxDistance, F&& visit) const;

  bool empty() const { return cells_.empty(); }

 private:
  static uint64_t Key(int32_t x, int32_t z) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | uint64_t{static_cast<uint32_t>(z)};
  }
  int32_t CellOf(float v) const;
  const std::vector<int32_t>* Find(int32_t x, int32_t z) const {
    auto it = cells_.find(Key(x, z));
    return it == cells_.end() ? nullptr : &it->second;
  }

  float cellSize_, invCell_;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
  CellRange extent_;  // every cell that ever held an item lies inside
};

template <class F>
void SpatialGrid::WalkRay(Vec3 origin, Vec3 dir, float maxDistance, F&& visit) const {
  if (empty()) return;
  // Clip the ray to the area of the grid that holds items.
  const float minX = extent_.x0 * cellSize_, maxX = (extent_.x1 + 1.0f) * cellSize_;
  const float minZ = extent_.z0 * cellSize_, maxZ = (extent_.z1 + 1.0f) * cellSize_;
  float tStart = 0, tEnd = maxDistance;
  auto clip = [&](float o, float d, float lo, float hi) {
    if (std::fabs(d) < 1e-12f) return o >= lo && o <= hi;
    float t1 = (lo - o) / d, t2 = (hi - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tStart = std::fmax(tStart, t1);
    tEnd = std::fmin(tEnd, t2);
    return tStart <= tEnd;
  };
  if (!clip(origin.x, dir.x, minX, maxX) || !clip(origin.z, dir.z, minZ, maxZ)) return;

  const float sx = origin.x + dir.x * tStart, sz = origin.z + dir.z * tStart;
  int32_t cx = std::clamp(CellOf(sx), extent_.x0, extent_.x1);
  int32_t cz = std::clamp(CellOf(sz), extent_.z0, extent_.z1);
  const int32_t stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
  const bool movesX = std::fabs(dir.x) >= 1e-12f, movesZ = std::fabs(dir.z) >= 1e-12f;
  // Distance along the ray to the next cell border on each axis, and between borders.
  auto nextBorder = [&](int32_t cell, int32_t step, float o, float d) {
    const float border = (step > 0 ? cell + 1.0f : static_cast<float>(cell)) * cellSize_;
    return (border - o) / d;
  };
  float tMaxX = movesX ? nextBorder(cx, stepX, origin.x, dir.x) : INFINITY;
  float tMaxZ = movesZ ? nextBorder(cz, stepZ, origin.z, dir.z) : INFINITY;
  const float tDeltaX = movesX ? cellSize_ / std::fabs(dir.x) : INFINITY;
  const float tDeltaZ = movesZ ? cellSize_ / std::fabs(dir.z) : INFINITY;

  while (true) {
    const float tExit = std::fmin(std::fmin(tMaxX, tMaxZ), tEnd);
    if (const std::vector<int32_t>* items = Find(cx, cz)) {
      if (!visit(*items, tExit)) return;
    }
    if (tExit >= tEnd) return;
    if (tMaxX < tMaxZ) {
      cx += stepX;
      tMaxX += tDeltaX;
    } else {
      cz += stepZ;
      tMaxZ += tDeltaZ;
    }
    if (cx < extent_.x0 || cx > extent_.x1 || cz < extent_.z0 || cz > extent_.z1) return;
  }
}
