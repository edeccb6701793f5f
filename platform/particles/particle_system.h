// ParticleSystem: a burst of short-lived camera-facing particles (the money burst of a pickup,
// the money-loss burst of a hazard). It emits its burst when it becomes enabled (and on Play);
// the particles then fly on their own in world space: they start at the object's position, move
// with their start velocity under gravity, and change size and colour over their life. The
// particles live in the engine's ParticleWorld pool, stepped once per frame, headless too; the
// windowed renderer draws them. Disabling the component or removing its object removes its
// particles.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/particles/particle_random.h"

class ParticleSystem : public Component {
 public:
  int burstCount = 20;           // particles per burst
  float lifetime = 1.0f;         // seconds a particle lives...
  float lifetimeVariation = 0;   // ...shortened by up to this fraction at random (0..1)
  float startSpeed = 4.0f;       // units per second at emission...
  float speedVariation = 0;      // ...lowered by up to this fraction at random (0..1)
  float spread = 30.0f;          // half-angle in degrees of the cone of start directions; 180: all round
  Vec3 direction = Vec3::Up();   // the cone's axis, in the object's local space
  Vec3 gravity{0, -9.81f, 0};    // world units per second squared
  float startSize = 0.25f;       // quad edge in world units at birth...
  float endSize = 0.1f;          // ...and at the end of its life (linear in between)
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};    // colour (alpha too) at the end of its life
  uint32_t seed = 0;             // the random source starts from it when enabled; 0: a fresh seed from the pool
  std::string texture;           // "" a soft round dot; otherwise a sprite name
  bool playOnEnable = true;

  // Emits one burst at the object's current world position (added to any live particles).
  // Does nothing unless the component is active and enabled.
  void Play();
  // Removes its live particles.
  void Stop();
  // Particles of this system alive now.
  int aliveCount() const;

  void OnEnabled() override;
  void OnDisabled() override;
  const char* KindName() const override { return "ParticleSystem"; }

 private:
  friend class ParticleWorld;
  int32_t slot_ = -1;  // its emitter slot in the pool while enabled
  ParticleRandom random_;
};
