// WorldLook: the looks in force, newest last.
#include "platform/graphics/world_look.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<const WorldLook*>& Enabled() {
  static std::vector<const WorldLook*> looks;
  return looks;
}
}  // namespace

const WorldLook* WorldLook::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void WorldLook::OnEnabled() { Enabled().push_back(this); }

// Takes the look out wherever it stands and keeps the order of the rest: with A, B and C enabled
// in turn, disabling C makes B current again.
void WorldLook::OnDisabled() {
  auto& looks = Enabled();
  looks.erase(std::remove(looks.begin(), looks.end(), this), looks.end());
}
