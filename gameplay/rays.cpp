// Rays: the turn.
#include "gameplay/rays.h"

#include "platform/core/transform.h"

void Rays::OnPhysicsStep() { transform().Rotate(Vec3{0, 0, 2}, Space::Self); }
