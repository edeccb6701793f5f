// InteractibleObjectsBallance: registration.
#include "gameplay/interactible_objects_ballance.h"

// Makes the newest set of contact values reachable through Instance; an older one leaves without
// clearing it.
InteractibleObjectsBallance* InteractibleObjectsBallance::Instance = nullptr;

void InteractibleObjectsBallance::OnCreated() { Instance = this; }

void InteractibleObjectsBallance::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}
