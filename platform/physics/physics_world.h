// PhysicsWorld: the engine system behind colliders. It keeps every collider that takes part,
// finds the pairs that began to overlap after each physics step and reports them to both
// objects, and answers ray casts.
//
// Still colliders keep their world shape and bounds; the transforms that moved since the last
// look (the engine's moved list) are collected before each step's contacts and each ray cast,
// and only the still colliders on them or below them are derived again.
//
// Contacts: after the physics step's OnPhysicsStep calls, each body collider (on an object with
// a MovingBody) is tested against the still colliders near it (through the grid) and against
// the other bodies (sorted along x and swept). A pair counts when its colliders are on
// different objects and at least one of them is a trigger. A pair that began to overlap in this
// step is reported once: OnTriggerContact(other) runs on the enabled components of the body's
// object, then on those of the other object (for two bodies, the one registered first goes
// first). Pairs are reported in the order their colliders joined physics. A collider that
// leaves physics (disabled, or its object deactivated) drops its pairs, so it is reported again
// when it comes back while still overlapping; a pair whose collider left during an earlier
// report of the same step is skipped.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/layers.h"
#include "platform/physics/shapes.h"
#include "platform/physics/spatial_grid.h"

class Collider;
class SceneObject;
class Transform;

struct RayHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;  // valid until the end of the frame
};

enum class TriggerHits { Hit, Ignore };

class PhysicsWorld final : public EngineSystem {
 public:
  void AfterPhysicsStep() override;

  // The nearest collider entered by the ray within maxDistance (infinity: unlimited), among the
  // colliders on layers in `mask`; trigger colliders count unless `triggers` says Ignore. A ray
  // that starts inside a collider does not hit that collider. A zero direction hits nothing.
  bool Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerMask mask,
               TriggerHits triggers);

  size_t colliderCount() const { return proxies_.size() - free_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

  // Called by colliders and bodies.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Replace(Collider& collider);
  void BodyChanged(SceneObject& object);

 private:
  // One collider taking part. Colliders leave the world in OnDisabled, before they can be
  // freed, so the raw pointers here never dangle.
  struct Proxy {
    Collider* collider = nullptr;  // null: free slot
    SceneObject* object = nullptr;
    uint32_t id = 0;               // unique per joining; pairs are keyed by it
    uint32_t stamp = 0;            // last query that saw it (dedup across cells)
    bool body = false;
    bool large = false;            // too big for the grid: tested by every query
    Aabb fat;                      // still colliders: bounds when placed in the grid, widened
    Aabb bounds;                   // still colliders: bounds of `still_[index].shape`
    SpatialGrid::CellRange cells;
    int32_t listIndex = -1;        // position in bodies_ or large_
    int32_t nextOnTransform = -1;  // still colliders: the next one on the same transform
  };
  // The kept world shape of a still collider, and the local shape it was made from.
  struct StillShape {
    WorldShape shape;
    Vec3 center, extent;
  };
  struct Found {
    uint64_t key;
    int32_t first, second;  // proxies, in report order
    uint32_t firstId, secondId;
  };
  struct BodyShape {
    int32_t proxy;
    WorldShape shape;
    Aabb bounds;
  };

  static uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
  }
  void Place(int32_t index);
  void Unplace(int32_t index);
  void Derive(int32_t index);
  bool LocalShapeChanged(int32_t index) const;
  void Watch(int32_t index);
  void Unwatch(int32_t index);
  void CollectMoved();
  void Rederive(const Transform& transform);
  void ReplaceStale();
  void FindPairs();
  void NextStamp();
  void TestPair(const BodyShape& body, int32_t other, const WorldShape& otherShape);
  void Report(const Found& pair);
  static void Deliver(SceneObject& object, Collider& other);

  std::vector<Proxy> proxies_;
  std::vector<int32_t> free_;
  std::vector<int32_t> bodies_;
  std::vector<int32_t> large_;
  SpatialGrid grid_;
  uint32_t nextId_ = 0;
  uint32_t stamp_ = 0;
  std::vector<StillShape> still_;     // by proxy index
  std::vector<Transform*> walk_;      // CollectMoved's stack
  std::unordered_map<const Transform*, int32_t> stillOn_;  // first still collider on each transform
  std::vector<int32_t> stale_;        // still colliders whose local shape changed under a query

  std::vector<uint64_t> overlapping_;  // sorted keys of the pairs overlapping after the last step
  std::vector<uint64_t> nextKeys_;
  std::vector<Found> found_;
  std::vector<Found> begun_;
  std::vector<BodyShape> bodyShapes_;
  std::vector<int32_t> sweep_;
};
