// Particle bursts: emitted when enabled, flying under gravity inside their cone, gone after
// their life, repeatable from their seed, and removed with their object.
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/particles/particle_world.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives particle systems through engine frames and reads the results from the shared
// ParticleWorld. A burst comes out inside the call that enables the system, so fields and
// placement must be set before that: either in the setup callback or while the object is still
// inactive. aliveCount looks at one system, while world().particles() holds the particles of them
// all, so tests that read the pool destroy their object and step a frame before the next round.
class ParticleSystemTest : public EngineFixture {
 protected:
  // Takes a plain function pointer, so setup lambdas can't capture; tests that need captures call
  // AddComponentWith themselves. The position is set first because adding the component to an
  // active object already emits.
  ParticleSystem& Burst(Vec3 at, void (*setup)(ParticleSystem&), bool active = true) {
    SceneObject& o = Create("burst", active);
    o.transform().SetPosition(at);
    return o.AddComponentWith<ParticleSystem>(setup);
  }
  ParticleWorld& world() { return engine->System<ParticleWorld>(); }
  // Copies the positions in pool order, so comparing two results compares the order as well.
  std::vector<Vec3> Positions() {
    std::vector<Vec3> out;
    for (const Particle& p : world().particles()) out.push_back(p.position);
    return out;
  }
};

TEST_F(ParticleSystemTest, EmitsItsBurstWhenEnabledAndAllDieAfterTheirLife) {
  struct Case {
    int burst;
    float lifetime;
    float variation;
  };
  for (const Case c : {Case{1, 0.5f, 0}, Case{25, 1.0f, 0}, Case{40, 0.7f, 0.5f}}) {
    SCOPED_TRACE(c.burst);
    SceneObject& o = Create("fx");
    auto& ps = o.AddComponentWith<ParticleSystem>([&c](ParticleSystem& p) {
      p.burstCount = c.burst;
      p.lifetime = c.lifetime;
      p.lifetimeVariation = c.variation;
    });
    EXPECT_EQ(ps.aliveCount(), c.burst) << "the burst comes out inside the call that enables it";
    // For the last case this is 0.7 * 0.5 * 0.9 = 0.315 s, a tenth short of the earliest possible
    // death.
    const double shortest = c.lifetime * (1 - c.variation) * 0.9;
    StepSeconds(shortest);
    EXPECT_EQ(ps.aliveCount(), c.burst) << "nobody dies before the shortest life";
    // Completes the full lifetime, the longest life there is, plus two frames of slack.
    StepSeconds(c.lifetime - shortest + 2 * kFrame);
    EXPECT_EQ(ps.aliveCount(), 0);
    EXPECT_TRUE(world().particles().empty());
    Destroy(o);
    Step();
  }
}

TEST_F(ParticleSystemTest, AnInactiveObjectEmitsOnlyWhenActivatedAndPlayAddsABurst) {
  auto& ps = Burst({}, [](ParticleSystem& p) { p.burstCount = 5; }, /*active=*/false);
  EXPECT_EQ(ps.aliveCount(), 0);
  ps.Play();
  EXPECT_EQ(ps.aliveCount(), 0) << "an inactive system plays nothing";
  // Gives 5, not 10: the Play on the inactive system is not kept for later.
  ps.object().SetActive(true);
  EXPECT_EQ(ps.aliveCount(), 5);
  ps.Play();
  EXPECT_EQ(ps.aliveCount(), 10);
  ps.Stop();
  EXPECT_EQ(ps.aliveCount(), 0);

  auto& quiet = Burst({}, [](ParticleSystem& p) {
    p.burstCount = 5;
    p.playOnEnable = false;
  });
  EXPECT_EQ(quiet.aliveCount(), 0);
  quiet.Play();
  EXPECT_EQ(quiet.aliveCount(), 5);
}

TEST_F(ParticleSystemTest, StartDirectionsStayInsideTheConeAroundTheRotatedAxis) {
  for (const float spread : {0.0f, 20.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(spread);
    // Kept inactive so that the burst waits until placement and fields are all set.
    SceneObject& o = Create("fx", false);
    o.transform().SetPosition({3, 1, -2});
    o.transform().SetRotation(Quat::Euler(0, 90, 0));  // local up stays up; local forward turns to +X
    o.AddComponentWith<ParticleSystem>([spread](ParticleSystem& p) {
      p.burstCount = 200;
      p.spread = spread;
      p.direction = Vec3::Forward();
      p.gravity = Vec3::Zero();
      p.startSpeed = 2;
    });
    o.SetActive(true);
    float widest = 0;
    for (const Particle& p : world().particles()) {
      // Exact equality holds because no frame has run since the burst.
      EXPECT_EQ(p.position, (Vec3{3, 1, -2})) << "born at the object";
      EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-4f);
      widest = std::max(widest, Vec3::Angle(Vec3::Right(), p.velocity));
    }
    // The spread is measured from the axis to the cone's edge, so 180 covers all directions; 0.05
    // degrees allow for rounding.
    EXPECT_LE(widest, spread + 0.05f);
    if (spread > 0) {
      // Would catch particles bunched around the axis: at a spread of 90, one of the 200 must be
      // more than 63 degrees off.
      EXPECT_GT(widest, spread * 0.7f) << "the cone is used, not just its axis";
    }
    Destroy(o);
    Step();
  }
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityAndKeepFlyingWhenTheObjectMoves) {
  auto& ps = Burst({0, 10, 0}, [](ParticleSystem& p) {
    p.burstCount = 1;
    p.lifetime = 5;
    // With no start speed, gravity alone makes the motion.
    p.startSpeed = 0;
    p.gravity = {0, -10, 0};
  });
  StepSeconds(1.0);
  ps.transform().SetPosition({50, 0, 0});  // particles live in the world, not on the object
  ASSERT_EQ(world().particles().size(), 1u);
  const Particle& p = world().particles()[0];
  EXPECT_NEAR(p.velocity.y, -10.0f, 0.01f);
  // Summing the fall in frames of 1/60 s can differ from the formula by about 10 * 1 / 120 =
  // 0.083, which the tolerance covers.
  EXPECT_NEAR(p.position.y, 10.0f - 5.0f, 0.15f) << "about g t^2 / 2";
  EXPECT_EQ(p.position.x, 0.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameBurstAndAnotherSeedAnother) {
  const auto run = [this](uint32_t seed) {
    SceneObject& o = Create("fx", false);
    o.AddComponentWith<ParticleSystem>([seed](ParticleSystem& p) {
      p.burstCount = 8;
      p.seed = seed;
      p.spread = 60;
      p.speedVariation = 0.5f;
    });
    o.SetActive(true);
    // All particles start at one point, so the seeds show in the positions only after some flight.
    Step(10);
    std::vector<Vec3> positions = Positions();
    Destroy(o);
    Step();
    return positions;
  };
  const std::vector<Vec3> first = run(7);
  // The second run happens later in the same world, so the burst must depend on nothing but the
  // seed and the fields.
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
  Burst({}, [](ParticleSystem& p) {
    p.burstCount = 1;
    p.lifetime = 1;
    p.startSize = 1;
    p.endSize = 0.2f;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
  });
  const Particle& p = world().particles()[0];
  EXPECT_FLOAT_EQ(world().SizeOf(p), 1.0f);
  EXPECT_EQ(world().ColorOf(p), (Color{1, 0, 0, 1}));
  // Steps the world directly by half the life, free of frame rounding. The size is then 1 + (0.2 -
  // 1) * 0.5 = 0.6.
  world().Step(0.5f);
  EXPECT_NEAR(world().SizeOf(world().particles()[0]), 0.6f, 1e-5f);
  const Color half = world().ColorOf(world().particles()[0]);
  EXPECT_NEAR(half.r, 0.5f, 1e-5f);
  EXPECT_NEAR(half.b, 0.5f, 1e-5f);
  EXPECT_NEAR(half.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, RemovingOrDisablingTheSystemRemovesOnlyItsParticles) {
  auto& a = Burst({}, [](ParticleSystem& p) { p.burstCount = 6; });
  auto& b = Burst({}, [](ParticleSystem& p) { p.burstCount = 4; });
  a.SetEnabled(false);
  EXPECT_EQ(a.aliveCount(), 0);
  EXPECT_EQ(b.aliveCount(), 4);
  EXPECT_EQ(world().particles().size(), 4u);
  a.SetEnabled(true);
  EXPECT_EQ(a.aliveCount(), 6) << "enabled again, it bursts again";
  Destroy(b.object());
  Step();
  EXPECT_EQ(world().particles().size(), 6u);
  // Taking particles out of the shared pool must not mix up the owners of those that stay.
  for (const Particle& p : world().particles()) EXPECT_EQ(&world().Owner(p), &a);
}

TEST_F(ParticleSystemTest, PausedTimeHoldsTheParticles) {
  auto& ps = Burst({}, [](ParticleSystem& p) {
    p.burstCount = 3;
    p.lifetime = 0.2f;
  });
  Time::SetScale(0);
  // Five lifetimes of unscaled time, in which no particle may age.
  StepSeconds(1.0);
  EXPECT_EQ(ps.aliveCount(), 3);
  Time::SetScale(1);
  StepSeconds(0.3);
  EXPECT_EQ(ps.aliveCount(), 0);
}

}  // namespace
