// SpatialGrid: cell bookkeeping.
#include "platform/physics/spatial_grid.h"

#include <algorithm>

namespace {
// Cell indices stay well inside 32 bits, however far out a box lies.
constexpr float kMaxCell = 1.0e9f;
}  // namespace

int32_t SpatialGrid::CellOf(float v) const {
  // floor, not a plain cast, keeps the cells on both sides of zero apart: with cells of 4, v = -1
  // gives -1 where a cast would give 0.
  const float c = std::floor(v * invCell_);
  return static_cast<int32_t>(std::clamp(c, -kMaxCell, kMaxCell));
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Aabb& box) const {
  return CellRange{CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
}

void SpatialGrid::Insert(int32_t item, CellRange range) {
  for (int32_t z = range.z0; z <= range.z1; ++z) {
    for (int32_t x = range.x0; x <= range.x1; ++x) cells_[Key(x, z)].push_back(item);
  }
  if (range.Count() == 0) return;
  // An empty extent holds 0 and -1 as placeholders; merging with those would stretch it towards
  // the origin.
  if (extent_.Count() == 0) {
    extent_ = range;
  } else {
    extent_.x0 = std::min(extent_.x0, range.x0);
    extent_.z0 = std::min(extent_.z0, range.z0);
    extent_.x1 = std::max(extent_.x1, range.x1);
    extent_.z1 = std::max(extent_.z1, range.z1);
  }
}

// The range must be the one given to Insert, or entries stay behind in cells not visited here.
void SpatialGrid::Remove(int32_t item, CellRange range) {
  for (int32_t z = range.z0; z <= range.z1; ++z) {
    for (int32_t x = range.x0; x <= range.x1; ++x) {
      auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      auto& items = it->second;
      auto pos = std::find(items.begin(), items.end(), item);
      if (pos != items.end()) {
        *pos = items.back();
        items.pop_back();
      }
      // empty() and the reset below rely on no empty lists staying in the map.
      if (items.empty()) cells_.erase(it);
    }
  }
  if (cells_.empty()) extent_ = CellRange{};
}
