// Vicinity: the places and the test of a point against them.
#include "platform/core/vicinity.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

// The returned Now points at spots_, so the next Look rewrites what an earlier Now tests against.
Vicinity::Now Vicinity::Look() {
  spots_.clear();
  if (!everywhere()) {
    // Squaring the radius once here spares Near a square root: radius 40 is compared as 1600.
    for (const Centre& c : centres_) spots_.push_back(Now::Spot{c.transform->position(), c.radius, c.radius * c.radius});
  }
  return Now(everywhere(), spots_);
}

void Vicinity::Add(const Transform& centre, float radius) { centres_.push_back(Centre{&centre, radius}); }

void Vicinity::Remove(const Transform& centre) {
  const auto it = std::find_if(centres_.begin(), centres_.end(), [&](const Centre& c) { return c.transform == &centre; });
  // A centre that was not added is ignored.
  if (it != centres_.end()) centres_.erase(it);
}

void VicinityCentre::OnEnabled() { object().engine().System<Vicinity>().Add(transform(), radius); }

void VicinityCentre::OnDisabled() {
  // The system may already be gone, and then there is nothing to leave.
  if (Vicinity* vicinity = object().engine().FindSystem<Vicinity>()) vicinity->Remove(transform());
}
