// ParticleSystem: registration with the pool and the burst on enabling.
#include "platform/particles/particle_system.h"

#include "platform/core/scene_object.h"
#include "platform/particles/particle_world.h"

// Takes an emitter slot in the ParticleWorld while enabled and passes bursts, removal and counting
// on to it. The slot and the seed must be set before Play, which does nothing without a slot.
void ParticleSystem::OnEnabled() {
  ParticleWorld& world = object().engine().System<ParticleWorld>();
  slot_ = world.Register(*this);
  // A nonzero seed restarts the same random sequence at each enabling; a later Play continues it.
  random_.Seed(seed != 0 ? seed : world.NextSeed());
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisabled() {
  if (slot_ < 0) return;
  if (ParticleWorld* world = object().engine().FindSystem<ParticleWorld>()) world->Unregister(slot_);
  slot_ = -1;
}

void ParticleSystem::Play() {
  if (slot_ < 0 || !isActiveAndEnabled()) return;
  object().engine().System<ParticleWorld>().Emit(*this);
}

void ParticleSystem::Stop() {
  if (slot_ < 0) return;
  object().engine().System<ParticleWorld>().RemoveParticlesOf(slot_);
}

int ParticleSystem::aliveCount() const {
  if (slot_ < 0) return 0;
  const ParticleWorld* world = object().engine().FindSystem<ParticleWorld>();
  return world ? world->Alive(slot_) : 0;
}
