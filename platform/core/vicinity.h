// Vicinity: where something looks closely at the world. Around the runner its contacts and
// whoever steers it by what lies ahead look; drawing looks at everything. Work whose result
// only shows close up (moving far pickups) waits while it is far from every place, and is
// brought up to date from its own state in the first frame in which a place is near: whatever
// is looked at is then the same as if it had never waited, and a frame's cost follows what is
// near the places rather than everything there is (money's spin and bob, enemies' walks). Work that only drawing looks at (posing a
// figure) waits unless everything is looked at.
//
// A place is an object with a radius, kept by a VicinityCentre on it while that is enabled.
// Without any place (a scene without a runner, most tests) everything counts as looked at, and
// so it does while `everywhere` is set (by whatever draws every frame).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/math/vec.h"

class Transform;

class Vicinity final : public EngineSystem {
 public:
  // Where the places stand at the call, to test many points in a row against (while no place
  // moves, joins or leaves).
  class Now {
   public:
    bool Near(Vec3 point) const {
      if (everywhere_) return true;
      for (const Spot& s : *spots_) {
        if ((point - s.at).LengthSquared() <= s.radiusSquared) return true;
      }
      return false;
    }
    // Whether some point within `reach` of `point` is near: for what moves about within a bound.
    bool Near(Vec3 point, float reach) const {
      if (everywhere_) return true;
      for (const Spot& s : *spots_) {
        const float r = s.radius + reach;
        if ((point - s.at).LengthSquared() <= r * r) return true;
      }
      return false;
    }

   private:
    friend class Vicinity;
    struct Spot {
      Vec3 at;
      float radius, radiusSquared;
    };
    Now(bool everywhere, const std::vector<Spot>& spots) : everywhere_(everywhere), spots_(&spots) {}
    bool everywhere_;
    const std::vector<Spot>* spots_;
  };
  Now Look();

  // Whether `point` (world space) lies within the radius of some place.
  bool Near(Vec3 point) { return Look().Near(point); }
  bool Near(Vec3 point, float reach) { return Look().Near(point, reach); }
  // Set by whatever draws every frame: then every point is near.
  void SetEverywhere(bool everywhere) { everywhere_ = everywhere; }
  bool everywhere() const { return everywhere_ || centres_.empty(); }

  // Called by VicinityCentre, which leaves before its object can be freed.
  void Add(const Transform& centre, float radius);
  void Remove(const Transform& centre);

 private:
  struct Centre {
    const Transform* transform;
    float radius;
  };
  std::vector<Centre> centres_;
  std::vector<Now::Spot> spots_;  // kept from call to call, so that a look allocates nothing
  bool everywhere_ = false;
};

// Makes its object a place of the vicinity while it is enabled.
class VicinityCentre final : public Component {
 public:
  float radius = 40;  // world units; read when it is enabled

  void OnEnabled() override;
  void OnDisabled() override;
  const char* KindName() const override { return "VicinityCentre"; }
};
