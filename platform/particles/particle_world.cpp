// ParticleWorld: emission into the pool, the per-frame step, and the looks over life.
#include "platform/particles/particle_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"

namespace {

// Keeps the live particles of all emitters packed in one vector, each tagged with its emitter's
// slot. Emit fills the vector from a system's settings, Step ages and moves the particles and
// drops the expired ones, and SizeOf and ColorOf work out the looks from age on demand. Emitter
// slots are recycled through a free list, and each slot's alive count must change together with
// the vector. A slot's particles are removed before its system pointer is cleared, so a live
// particle can reach its system.
constexpr size_t kEmitterReserve = 256;

// A unit direction inside the cone of half-angle `spreadDegrees` around the unit `axis`,
// uniform over the cone's cap.
Vec3 ConeDirection(Vec3 axis, float spreadDegrees, ParticleRandom& random) {
  const float spread = std::clamp(spreadDegrees, 0.0f, 180.0f) * math::kDegToRad;
  // The area of a spherical cap grows linearly with 1 - cos, so an even draw of cosTheta spreads
  // directions evenly. At 180 degrees cosTheta runs from 1 down towards -1; at 0 it stays 1 and
  // the result is the axis itself.
  const float cosTheta = 1.0f - random.Next01() * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.Next01() * 2.0f * math::kPi;
  // Two unit vectors square to the axis.
  const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  // The helper is switched when the axis is close to vertical, as the cross product of
  // near-parallel vectors has almost no length to normalize.
  const Vec3 u = Vec3::Cross(helper, axis).Normalized();
  const Vec3 v = Vec3::Cross(axis, u);
  return axis * cosTheta + u * (sinTheta * std::cos(phi)) + v * (sinTheta * std::sin(phi));
}

float LifeFraction(const Particle& p) { return p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f; }

}  // namespace

ParticleWorld::ParticleWorld() {
  particles_.reserve(capacity_);
  emitters_.reserve(kEmitterReserve);
}

bool ParticleWorld::SetCapacity(size_t capacity) {
  if (!particles_.empty()) return false;
  capacity_ = capacity;
  // reserve alone never reduces a vector's storage, so the old block is offered back first.
  particles_.shrink_to_fit();
  particles_.reserve(capacity_);
  warnedFull_ = false;
  return true;
}

void ParticleWorld::AfterRoutines() { Step(Time::Delta()); }

void ParticleWorld::Step(float seconds) {
  if (particles_.empty() || seconds <= 0) return;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.life) {
      // Counted down before the slot number in p is overwritten. The index stays put afterwards,
      // so the particle swapped in gets its own step this frame.
      --emitters_[p.emitter].alive;
      p = particles_.back();  // order does not matter: swap the last one in
      particles_.pop_back();
      continue;
    }
    const Vec3 gravity = emitters_[p.emitter].system->gravity;
    // Velocity changes first and the position then uses the new velocity. Gravity is read from the
    // system each step, so changing it bends particles already in flight.
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    ++i;
  }
}

int32_t ParticleWorld::Register(ParticleSystem& system) {
  int32_t slot = freeEmitter_;
  if (slot >= 0) {
    freeEmitter_ = emitters_[static_cast<size_t>(slot)].nextFree;
  } else {
    slot = static_cast<int32_t>(emitters_.size());
    emitters_.emplace_back();
  }
  emitters_[static_cast<size_t>(slot)] = Emitter{&system, 0, -1};
  return slot;
}

void ParticleWorld::Unregister(int32_t slot) {
  // Must come first: Step and Owner follow the system pointer of each live particle.
  RemoveParticlesOf(slot);
  Emitter& e = emitters_[static_cast<size_t>(slot)];
  e.system = nullptr;
  e.nextFree = freeEmitter_;
  freeEmitter_ = slot;
}

void ParticleWorld::RemoveParticlesOf(int32_t slot) {
  Emitter& e = emitters_[static_cast<size_t>(slot)];
  if (e.alive == 0) return;
  const auto owned = [slot](const Particle& p) { return p.emitter == static_cast<uint32_t>(slot); };
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), owned), particles_.end());
  e.alive = 0;
}

void ParticleWorld::Emit(ParticleSystem& system) {
  const int32_t slot = system.slot_;
  // The inner min keeps the unsigned subtraction from wrapping. With 4090 of 4096 places taken,
  // room is 6 and a burst of 20 emits 6.
  const size_t room = capacity_ - std::min(capacity_, particles_.size());
  const size_t wanted = static_cast<size_t>(std::max(0, system.burstCount));
  const size_t count = std::min(wanted, room);
  if (count < wanted && !warnedFull_) {
    warnedFull_ = true;
    Log::Warning("particles: the pool of " + std::to_string(capacity_) + " is full; a burst was cut short",
                 system.Describe());
  }
  const Transform& t = system.transform();
  const Vec3 origin = t.position();
  Vec3 axis = (t.rotation() * system.direction).Normalized();
  if (axis == Vec3::Zero()) axis = Vec3::Up();
  const float lifeCut = std::clamp(system.lifetimeVariation, 0.0f, 1.0f);
  const float speedCut = std::clamp(system.speedVariation, 0.0f, 1.0f);
  ParticleRandom& random = system.random_;
  for (size_t i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    // With startSpeed 4, speedVariation 0.25 and a draw of 0.5, the speed is 4 * (1 - 0.125) =
    // 3.5.
    const float speed = system.startSpeed * (1.0f - speedCut * random.Next01());
    p.velocity = ConeDirection(axis, system.spread, random) * speed;
    p.life = std::max(0.0f, system.lifetime * (1.0f - lifeCut * random.Next01()));
    p.emitter = static_cast<uint32_t>(slot);
    if (p.life <= 0) continue;  // a particle without a life is never seen
    particles_.push_back(p);
    ++emitters_[static_cast<size_t>(slot)].alive;
  }
}

float ParticleWorld::SizeOf(const Particle& p) const {
  const ParticleSystem& s = Owner(p);
  const float t = LifeFraction(p);
  // From 0.25 to 0.1, a particle halfway through its life measures 0.175.
  return s.startSize + (s.endSize - s.startSize) * t;
}

Color ParticleWorld::ColorOf(const Particle& p) const {
  const ParticleSystem& s = Owner(p);
  return Color::Lerp(s.startColor, s.endColor, LifeFraction(p));
}
