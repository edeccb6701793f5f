// ParticleWorld: the engine system that owns every live particle in one fixed pool and steps
// them once per frame (after the routines) by the game time step. The pool and the emitter table
// are reserved up front, so a steady state of bursts coming and going does no heap work. A burst
// that does not fit the pool is cut short, with one warning per run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

class ParticleSystem;

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;   // seconds since birth
  float life = 1;  // seconds it lives
  uint32_t emitter = 0;  // the emitter slot of its system
};

class ParticleWorld final : public EngineSystem {
 public:
  static constexpr size_t kDefaultCapacity = 4096;

  ParticleWorld();

  void AfterRoutines() override;
  // Advances every particle by `seconds` and removes those past their life.
  void Step(float seconds);

  // Live particles, in no particular order.
  const std::vector<Particle>& particles() const { return particles_; }
  size_t capacity() const { return capacity_; }
  // Changes the pool size (not while particles are alive: the call is refused then).
  bool SetCapacity(size_t capacity);
  // The system a particle belongs to.
  const ParticleSystem& Owner(const Particle& p) const { return *emitters_[p.emitter].system; }
  // Its size and colour now, from its system's values over life.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

 private:
  friend class ParticleSystem;
  struct Emitter {
    ParticleSystem* system = nullptr;  // null: free slot
    int alive = 0;
    int32_t nextFree = -1;
  };

  int32_t Register(ParticleSystem& system);
  void Unregister(int32_t slot);
  void Emit(ParticleSystem& system);
  int Alive(int32_t slot) const { return slot >= 0 ? emitters_[static_cast<size_t>(slot)].alive : 0; }
  void RemoveParticlesOf(int32_t slot);
  uint32_t NextSeed() { return seedCounter_ += 0x9E3779B9u; }

  size_t capacity_ = kDefaultCapacity;
  std::vector<Particle> particles_;
  std::vector<Emitter> emitters_;
  int32_t freeEmitter_ = -1;
  uint32_t seedCounter_ = 0x51A7C0DEu;
  bool warnedFull_ = false;
};
