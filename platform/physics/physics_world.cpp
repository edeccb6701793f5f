// PhysicsWorld: registration, the broad phase upkeep, contact detection and ray casts.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"

namespace {

// Widening the listed box lets a still collider shift a little without any grid edit, at the price
// of a few extra candidates per query.
constexpr float kStillMargin = 0.5f;            // still colliders move this far before the grid re-lists them
constexpr int64_t kMaxCellsPerCollider = 4096;  // bigger ones are tested by every query
constexpr int64_t kMaxCellsPerQuery = 4096;     // bigger queries look at every collider

bool Finite(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
         std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One enabled body is enough, so disabling one of two leaves the object's colliders in bodies_.
// BodyChanged relies on this, so a body must already read as disabled when its OnDisabled runs.
bool HasEnabledBody(const SceneObject& object) {
  for (MovingBody* body : object.GetComponents<MovingBody>()) {
    if (body->isActiveAndEnabled()) return true;
  }
  return false;
}

// Fills the gap with the last element, so order is lost and the list must not be empty. Callers
// keeping positions in listIndex must then correct the moved element's.
template <class T>
void SwapRemove(std::vector<T>& list, size_t index) {
  list[index] = list.back();
  list.pop_back();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Add(Collider& collider) {
  if (collider.proxy_ >= 0) return;
  int32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // proxies_ and still_ grow together, so one index is valid in both.
    index = static_cast<int32_t>(proxies_.size());
    proxies_.emplace_back();
    still_.emplace_back();
  }
  // A reused slot gets a new id too, so pairs recorded for its former collider cannot be taken for
  // pairs of the new one.
  if (++nextId_ == 0) ++nextId_;  // 0 never names a collider
  Proxy& p = proxies_[static_cast<size_t>(index)];
  p = Proxy{};
  p.collider = &collider;
  p.object = &collider.object();
  p.id = nextId_;
  p.body = HasEnabledBody(*p.object);
  collider.proxy_ = index;
  if (p.body) {
    p.listIndex = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(index);
  } else {
    Place(index);
    Watch(index);
  }
}

void PhysicsWorld::Remove(Collider& collider) {
  const int32_t index = collider.proxy_;
  if (index < 0) return;
  Proxy& p = proxies_[static_cast<size_t>(index)];
  if (p.body) {
    const size_t at = static_cast<size_t>(p.listIndex);
    SwapRemove(bodies_, at);
    // With bodies_ {4, 7, 9}, removing position 0 gives {9, 7}, and proxy 9 must now record 0. If
    // the last entry was removed, at equals the new size and nothing moved.
    if (at < bodies_.size()) proxies_[static_cast<size_t>(bodies_[at])].listIndex = static_cast<int32_t>(at);
  } else {
    Unplace(index);
    Unwatch(index);
  }
  // Cleared last, because the unlinking above still reads listIndex, cells and object from the
  // proxy.
  p = Proxy{};
  free_.push_back(index);
  collider.proxy_ = -1;
}

void PhysicsWorld::Replace(Collider& collider) {
  const int32_t index = collider.proxy_;
  // Bodies are not listed in the grid or large_; their shapes are computed afresh by each query.
  if (index < 0 || proxies_[static_cast<size_t>(index)].body) return;
  Unplace(index);
  Place(index);
}

// Moves the object's colliders between the still and body sets. Those already in the right set are
// skipped, so a call that changes nothing is harmless.
void PhysicsWorld::BodyChanged(SceneObject& object) {
  const bool body = HasEnabledBody(object);
  for (Collider* collider : object.GetComponents<Collider>()) {
    const int32_t index = collider->proxy_;
    if (index < 0) continue;
    Proxy& p = proxies_[static_cast<size_t>(index)];
    if (p.body == body) continue;
    if (body) {
      // Unplace must run before listIndex is reused: it reads it as a position in large_ and then
      // resets it.
      Unplace(index);
      Unwatch(index);
      p.body = true;
      p.listIndex = static_cast<int32_t>(bodies_.size());
      bodies_.push_back(index);
    } else {
      const size_t at = static_cast<size_t>(p.listIndex);
      SwapRemove(bodies_, at);
      if (at < bodies_.size()) proxies_[static_cast<size_t>(bodies_[at])].listIndex = static_cast<int32_t>(at);
      p.body = false;
      Place(index);
      Watch(index);
    }
  }
}

// Refreshes the exact shape and bounds but leaves fat and the grid listing alone. Callers must
// place the collider again once the new bounds leave fat.
void PhysicsWorld::Derive(int32_t index) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  StillShape& s = still_[static_cast<size_t>(index)];
  s.shape = p.collider->WorldShapeNow();
  s.center = p.collider->center;
  s.extent = p.collider->LocalExtent();
  p.bounds = s.shape.Bounds();
}

// Catches direct edits of center, size or radius, which do not pass through the transform.
// Movement is picked up by CollectMoved instead.
bool PhysicsWorld::LocalShapeChanged(int32_t index) const {
  const Collider& c = *proxies_[static_cast<size_t>(index)].collider;
  const StillShape& s = still_[static_cast<size_t>(index)];
  return !(c.center == s.center) || !(c.LocalExtent() == s.extent);
}

// Expects a collider that is not placed at the moment; one already listed must go through Unplace
// first, or its old entry would stay behind.
void PhysicsWorld::Place(int32_t index) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  Derive(index);
  // Bounds of 0..1 on x are listed as -0.5..1.5. A move to 0.4..1.4 still fits; one to 0.6..1.6
  // does not and causes a new listing.
  p.fat = p.bounds.Expanded(kStillMargin);
  // Stays true when the bounds are infinite or NaN, for which no cell range is computed, or when
  // the range holds more than 4096 cells.
  p.large = true;
  if (Finite(p.fat)) {
    const SpatialGrid::CellRange range = grid_.RangeOf(p.fat);
    if (range.Count() <= kMaxCellsPerCollider) {
      p.large = false;
      p.cells = range;
      grid_.Insert(index, range);
    }
  }
  if (p.large) {
    p.listIndex = static_cast<int32_t>(large_.size());
    large_.push_back(index);
  }
}

void PhysicsWorld::Unplace(int32_t index) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  if (p.large) {
    const size_t at = static_cast<size_t>(p.listIndex);
    SwapRemove(large_, at);
    if (at < large_.size()) proxies_[static_cast<size_t>(large_[at])].listIndex = static_cast<int32_t>(at);
  } else {
    // Uses the range stored at insertion; one computed from the current bounds could miss cells
    // that still list the index.
    grid_.Remove(index, p.cells);
  }
  p.listIndex = -1;
  p.large = false;
  p.cells = {};
}

void PhysicsWorld::Watch(int32_t index) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  Transform& t = p.object->transform();
  t.AddWatcher();
  // Still colliders sharing a transform form a linked list through nextOnTransform, with the
  // newest at the head. If the head was 3 and 5 joins, the map holds 5 and 5 points to 3.
  auto [it, added] = stillOn_.try_emplace(&t, index);
  p.nextOnTransform = added ? -1 : std::exchange(it->second, index);
}

// Undoes one Watch: gives back its watcher count and unlinks the proxy. Taking 3 out of 5, 3, 1
// makes 5 point to 1; taking out the sole entry erases the map key.
void PhysicsWorld::Unwatch(int32_t index) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  Transform& t = p.object->transform();
  t.RemoveWatcher();
  auto it = stillOn_.find(&t);
  if (it == stillOn_.end()) return;
  if (it->second == index) {
    if (p.nextOnTransform < 0) {
      stillOn_.erase(it);
    } else {
      it->second = p.nextOnTransform;
    }
  } else {
    for (int32_t i = it->second; i >= 0; i = proxies_[static_cast<size_t>(i)].nextOnTransform) {
      Proxy& before = proxies_[static_cast<size_t>(i)];
      if (before.nextOnTransform == index) {
        before.nextOnTransform = p.nextOnTransform;
        break;
      }
    }
  }
  p.nextOnTransform = -1;
}

// Brings still shapes up to date before a query. A moved transform carries its descendants along,
// so its whole subtree is walked, skipping branches without watchers. An explicit stack, kept
// between calls, replaces recursion.
void PhysicsWorld::CollectMoved() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine || engine->movedTransforms().empty()) return;
  for (Transform* root : engine->movedTransforms()) {
    if (!root->watchedInTree()) continue;
    walk_.push_back(root);
    while (!walk_.empty()) {
      Transform* t = walk_.back();
      walk_.pop_back();
      if (t->watched()) Rederive(*t);
      for (Transform* child : t->children()) {
        if (child->watchedInTree()) walk_.push_back(child);
      }
    }
  }
  // Later calls then see just the moves made after this point, so several ray casts without
  // movement in between skip the walk.
  engine->ClearMovedTransforms();
}

void PhysicsWorld::Rederive(const Transform& transform) {
  auto it = stillOn_.find(&transform);
  if (it == stillOn_.end()) return;
  for (int32_t index = it->second; index >= 0; index = proxies_[static_cast<size_t>(index)].nextOnTransform) {
    Derive(index);
    Proxy& p = proxies_[static_cast<size_t>(index)];
    // Placing again does not touch nextOnTransform, so the loop can go on through the list.
    if (!p.fat.Contains(p.bounds)) {
      Unplace(index);
      Place(index);
    }
  }
}

void PhysicsWorld::ReplaceStale() {
  for (int32_t index : stale_) {
    Proxy& p = proxies_[static_cast<size_t>(index)];
    // The slot is checked again before use, and new bounds that still fit the widened box need no
    // new listing.
    if (!p.collider || p.body || p.fat.Contains(p.bounds)) continue;
    Unplace(index);
    Place(index);
  }
  stale_.clear();
}

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld::AfterPhysicsStep() {
  // Moved colliders are derived first so that pairs are tested against current shapes. Stale ones
  // wait until FindPairs is done, because it finds them while iterating over the grid.
  CollectMoved();
  FindPairs();
  ReplaceStale();

  // Sorting by key makes duplicates adjacent for unique and leaves nextKeys_ sorted, which the
  // binary search in the next step requires.
  std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
  found_.erase(std::unique(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.key == b.key; }),
               found_.end());
  nextKeys_.clear();
  begun_.clear();
  for (const Found& f : found_) {
    nextKeys_.push_back(f.key);
    if (!std::binary_search(overlapping_.begin(), overlapping_.end(), f.key)) begun_.push_back(f);
  }
  // Pairs that stopped overlapping are missing from the new list, so they count as begun if they
  // meet again.
  overlapping_.swap(nextKeys_);
  // Reports run game code, which may add or remove colliders: begun_ is not touched by that.
  for (const Found& pair : begun_) Report(pair);
}

void PhysicsWorld::FindPairs() {
  found_.clear();
  bodyShapes_.clear();
  for (int32_t b : bodies_) {
    const WorldShape shape = proxies_[static_cast<size_t>(b)].collider->WorldShapeNow();
    bodyShapes_.push_back(BodyShape{b, shape, shape.Bounds()});
  }

  // Bodies against still colliders.
  for (const BodyShape& body : bodyShapes_) {
    // A new stamp per body lets the same still collider be tested once for each body, even when it
    // is listed in several cells.
    NextStamp();
    auto test = [&](int32_t other) {
      Proxy& p = proxies_[static_cast<size_t>(other)];
      if (!p.collider || p.body || p.stamp == stamp_) return;
      p.stamp = stamp_;
      // Tests run from cheap to exact: widened box, tight bounds, then shapes. An edited size is
      // therefore noticed once a body touches the old widened box.
      if (!p.fat.Overlaps(body.bounds)) return;
      if (LocalShapeChanged(other)) {
        Derive(other);
        stale_.push_back(other);  // the grid is re-listed after the queries
      }
      if (!p.bounds.Overlaps(body.bounds)) return;
      TestPair(body, other, still_[static_cast<size_t>(other)].shape);
    };
    if (!Finite(body.bounds)) continue;
    const SpatialGrid::CellRange range = grid_.RangeOf(body.bounds);
    if (range.Count() <= kMaxCellsPerQuery) {
      grid_.ForEachIn(range, test);
      for (int32_t other : large_) test(other);
    } else {
      // The full scan also visits free slots, bodies and large colliders, so large_ needs no pass
      // of its own; test skips the first two.
      for (size_t i = 0; i < proxies_.size(); ++i) test(static_cast<int32_t>(i));
    }
  }

  // Bodies against bodies: sorted by the low x of their bounds, then swept.
  sweep_.clear();
  for (size_t i = 0; i < bodyShapes_.size(); ++i) sweep_.push_back(static_cast<int32_t>(i));
  std::sort(sweep_.begin(), sweep_.end(), [this](int32_t a, int32_t b) {
    return bodyShapes_[static_cast<size_t>(a)].bounds.min.x < bodyShapes_[static_cast<size_t>(b)].bounds.min.x;
  });
  for (size_t i = 0; i < sweep_.size(); ++i) {
    const BodyShape& a = bodyShapes_[static_cast<size_t>(sweep_[i])];
    for (size_t j = i + 1; j < sweep_.size(); ++j) {
      const BodyShape& b = bodyShapes_[static_cast<size_t>(sweep_[j])];
      // Later entries start at least as far along x. If a spans 0..2 and the next ones start at 1,
      // 3 and 5, the sweep stops at 3.
      if (b.bounds.min.x > a.bounds.max.x) break;
      if (!a.bounds.Overlaps(b.bounds)) continue;
      const bool aFirst = proxies_[static_cast<size_t>(a.proxy)].id < proxies_[static_cast<size_t>(b.proxy)].id;
      if (aFirst) {
        TestPair(a, b.proxy, b.shape);
      } else {
        TestPair(b, a.proxy, a.shape);
      }
    }
  }
}

void PhysicsWorld::NextStamp() {
  // 0 is the stamp of a fresh proxy and means not seen, so the counter skips it when it wraps.
  if (++stamp_ != 0) return;
  for (Proxy& p : proxies_) p.stamp = 0;  // wrapped: no proxy may look already seen
  stamp_ = 1;
}

void PhysicsWorld::TestPair(const BodyShape& body, int32_t other, const WorldShape& otherShape) {
  const Proxy& b = proxies_[static_cast<size_t>(body.proxy)];
  const Proxy& o = proxies_[static_cast<size_t>(other)];
  if (b.object == o.object) return;
  // An object whose destroy is pending is gone for the rest of the frame: a level replaced in
  // place must not meet the one it replaces.
  if (b.object->destroyPending() || o.object->destroyPending()) return;
  if (!b.collider->isTrigger && !o.collider->isTrigger) return;
  if (!ShapesOverlap(body.shape, otherShape)) return;
  found_.push_back(Found{PairKey(b.id, o.id), body.proxy, other, b.id, o.id});
}

void PhysicsWorld::Report(const Found& pair) {
  const Proxy& first = proxies_[static_cast<size_t>(pair.first)];
  const Proxy& second = proxies_[static_cast<size_t>(pair.second)];
  // An earlier report may have freed a slot and given it to another collider; the id comparison
  // detects that where a null check would not.
  if (!first.collider || first.id != pair.firstId || !second.collider || second.id != pair.secondId) return;
  // Copies: the reactions may change the proxy table. Colliders are freed only at the end of
  // the frame, so the pointers stay valid through both deliveries.
  Collider& a = *first.collider;
  Collider& b = *second.collider;
  SceneObject& objectA = *first.object;
  SceneObject& objectB = *second.object;
  Deliver(objectA, b);
  Deliver(objectB, a);
}

void PhysicsWorld::Deliver(SceneObject& object, Collider& other) {
  // The count is taken beforehand, so components added by a reaction are not called for this
  // contact. The size is read again in case the list shrinks.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (c->isActiveAndEnabled()) c->OnTriggerContact(other);
  }
}

// ---------------------------------------------------------------------------------------------
// Ray casts

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerMask mask,
                           TriggerHits triggers) {
  // Written as a negation so that a NaN distance is refused along with negative ones.
  if (!(maxDistance >= 0) || !Finite(origin)) return false;
  // Unit length makes t a world distance: direction (0, 0, 5) with maxDistance 10 reaches 10
  // units, not 50.
  const Vec3 dir = direction.Normalized();
  if (dir.LengthSquared() == 0 || !Finite(dir)) return false;
  const Vec3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
  CollectMoved();
  NextStamp();
  float best = maxDistance;
  int32_t bestIndex = -1;
  Vec3 bestNormal;
  auto consider = [&](int32_t index, bool still) {
    Proxy& p = proxies_[static_cast<size_t>(index)];
    if (!p.collider || p.stamp == stamp_) return;
    p.stamp = stamp_;
    if (!(mask & Layers::MaskOfLayer(p.object->layer()))) return;
    if (triggers == TriggerHits::Ignore && p.collider->isTrigger) return;
    float t;
    Vec3 normal;
    if (still) {
      if (!RayEntersAabb(p.fat, origin, inv, best, t)) return;
      if (LocalShapeChanged(index)) {
        Derive(index);
        stale_.push_back(index);
      }
      if (!RayEntersShape(still_[static_cast<size_t>(index)].shape, origin, dir, best, t, normal)) return;
    } else if (!RayEntersShape(p.collider->WorldShapeNow(), origin, dir, best, t, normal)) {
      return;
    }
    // The first hit may lie exactly at maxDistance; later ones must be strictly nearer, so on a
    // tie the collider considered first stays.
    if (bestIndex >= 0 && t >= best) return;
    best = t;
    bestIndex = index;
    bestNormal = normal;
  };
  // Bodies and large colliders are not in the grid. Trying them first may shorten best before the
  // walk begins.
  for (int32_t b : bodies_) consider(b, false);
  for (int32_t l : large_) consider(l, true);
  grid_.WalkRay(origin, dir, best, [&](const std::vector<int32_t>& items, float tExit) {
    for (int32_t index : items) consider(index, true);
    // A collider listed in this cell may be hit beyond it, where a later cell could hold a nearer
    // one. With best 7 and tExit 5 the walk goes on; with tExit 8 it can end.
    return !(bestIndex >= 0 && best <= tExit);
  });
  // Runs after the walk, since placing again edits the lists being walked, and before the miss
  // return, so that stale_ is emptied either way. On a miss, hit keeps its old contents.
  ReplaceStale();
  if (bestIndex < 0) return false;
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  hit.collider = proxies_[static_cast<size_t>(bestIndex)].collider;
  return true;
}
