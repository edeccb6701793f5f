// The particle pool: a full pool cuts bursts short with one warning and recovers as particles
// die; the pool never grows on its own.
#include "platform/particles/particle_world.h"

#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace {

// Fills the particle pool on purpose and feeds systems bad field values. Spawn makes an active
// object whose burst is emitted before it returns, so the order of the Spawn calls decides who
// gets the free places. The capacity has to be set before the first burst, since it is refused
// while particles live.
class ParticleWorldTest : public EngineFixture {
 protected:
  ParticleSystem& Spawn(int count, float lifetime) {
    return Create("fx").AddComponentWith<ParticleSystem>([=](ParticleSystem& p) {
      p.burstCount = count;
      p.lifetime = lifetime;
    });
  }
};

TEST_F(ParticleWorldTest, AFullPoolCutsBurstsShortWarnsOnceAndRecovers) {
  ParticleWorld& world = engine->System<ParticleWorld>();
  ASSERT_TRUE(world.SetCapacity(10));
  // The ten places go first come, first served: 8 to the first, the remaining 2 to the second,
  // none to the third.
  auto& first = Spawn(8, 0.5f);
  auto& second = Spawn(8, 2.0f);
  auto& third = Spawn(8, 2.0f);
  EXPECT_EQ(first.aliveCount(), 8);
  EXPECT_EQ(second.aliveCount(), 2);
  EXPECT_EQ(third.aliveCount(), 0);
  EXPECT_EQ(world.particles().capacity(), 10u) << "the pool did not grow";
  // Two bursts are cut short, yet one warning is expected.
  int warnings = 0;
  for (const LogLine& line : Log::Lines()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "pool of 10 is full"));

  EXPECT_FALSE(world.SetCapacity(100)) << "refused while particles are alive";
  // Ends the first burst's 0.5 s life but not the second's 2 s, which frees exactly the 8 places
  // that the third needs.
  StepSeconds(0.6);
  EXPECT_EQ(first.aliveCount(), 0);
  third.Play();
  EXPECT_EQ(third.aliveCount(), 8) << "room again once the short-lived ones died";
}

TEST_F(ParticleWorldTest, BadFieldValuesEmitNothingOrClampWithoutHarm) {
  struct Case {
    int burst;
    float lifetime;
    float variation;
    int alive;
  };
  // A variation of 7 counts as 1 and one of -3 as 0, so both still emit all 4 particles.
  for (const Case c : {Case{-5, 1, 0, 0}, Case{4, 0, 0, 0}, Case{4, -1, 0, 0}, Case{4, 1, 7, 4}, Case{4, 1, -3, 4}}) {
    SCOPED_TRACE(testing::Message() << c.burst << " " << c.lifetime << " " << c.variation);
    auto& ps = Create("fx").AddComponentWith<ParticleSystem>([&c](ParticleSystem& p) {
      p.burstCount = c.burst;
      p.lifetime = c.lifetime;
      p.lifetimeVariation = c.variation;
      p.seed = 3;
    });
    // Variations are taken within 0..1; a burst of no particles or of no life shows nothing.
    EXPECT_EQ(ps.aliveCount(), c.alive);
    // Just past the full life of 1 s: a negative variation must not lengthen any life.
    StepSeconds(1.05);
    EXPECT_EQ(ps.aliveCount(), 0);
    Destroy(ps.object());
    Step();
  }
}

}  // namespace
