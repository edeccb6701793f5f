// Money items: the endless spin and the half-unit bob.
#include "gameplay/money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/vicinity.h"
#include "platform/math/math.h"
#include "util/utils.h"
#include "tests/support/engine_fixture.h"

namespace {

class MoneyTest : public EngineFixture {};

TEST_F(MoneyTest, TheBobStaysHalfAUnitUpAndDownHoweverManySpinsHaveCompleted) {
  SceneObject& o = Create("Money");
  o.transform().SetPosition({1, 0.4f, 20});
  o.AddComponentWith<Money>([](Money& m) { m.curve = Curve::EaseInOut(0, 0, 1, 1); });
  Step();
  // Over a minute: more than ten spins of 5.5 s and fifteen bobs of 2 s each way.
  for (int cycle = 0; cycle < 15; ++cycle) {
    float low = 1e9f, high = -1e9f;
    // 240 frames are four seconds, one bob up and down, so each round meets both extremes whatever
    // its phase.
    for (int frame = 0; frame < 240; ++frame) {
      Step();
      low = std::min(low, o.transform().position().y);
      high = std::max(high, o.transform().position().y);
    }
    EXPECT_NEAR(low, 0.4f, 0.01f) << "cycle " << cycle;
    EXPECT_NEAR(high, 0.9f, 0.01f) << "cycle " << cycle;
  }
  EXPECT_FLOAT_EQ(o.transform().position().x, 1);
  EXPECT_FLOAT_EQ(o.transform().position().z, 20);
}

TEST_F(MoneyTest, TheSpinKeepsTurningAfterEachTurn) {
  SceneObject& o = Create("Money");
  o.AddComponent<Money>();
  Step();
  for (int turn = 0; turn < 3; ++turn) {
    // A quarter of the 5.5 s turn brings forward from +Z to +X; the other three quarters bring it
    // back.
    StepSeconds(5.5 / 4);
    const Vec3 quarter = o.transform().forward();
    EXPECT_NEAR(quarter.x, 1, 0.05f) << "turn " << turn;
    StepSeconds(5.5 * 3 / 4);
    EXPECT_NEAR(o.transform().forward().z, 1, 0.05f) << "turn " << turn;
  }
}

}  // namespace

namespace {

// Far from every place an item waits; brought near, it stands exactly where an item that never
// waited stands, through any number of legs and with uneven frame steps.
class WaitingMoneyTest : public EngineFixture {
 protected:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  // Plays an item for `frames` frames. With `nearFrom` >= 0 a place stands far away until that
  // frame and on the item from then on; with `disableAt` >= 0 the item is switched off then.
  Pose Play(int frames, int nearFrom, int disableAt = -1) {
    engine.reset();
    engine = std::make_unique<Engine>();
    SceneObject& item = Create("Money");
    item.transform().SetPosition({1.5f, 0.4f, 30});
    item.AddComponentWith<Money>([](Money& m) { m.curve = Curve::EaseInOut(0, 0, 1, 1); });
    SceneObject* place = nullptr;
    if (nearFrom >= 0) {
      place = &Create("place");
      place->transform().SetPosition({0, 0, 5000});
      place->AddComponentWith<VicinityCentre>([](VicinityCentre& c) { c.radius = 10; });
    }
    const double steps[] = {1.0 / 60, 1.0 / 30, 1.0 / 45, 1.0 / 60, 1.0 / 90};
    for (int f = 0; f < frames; ++f) {
      if (place && f == nearFrom) place->transform().SetPosition({0, 0, 30});
      if (f == disableAt) item.SetActive(false);
      engine->Frame(steps[f % 5]);
    }
    return {item.transform().position(), item.transform().localRotation()};
  }

  static void ExpectSame(const Pose& a, const Pose& b) {
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.position.z, b.position.z);
    EXPECT_EQ(a.rotation.x, b.rotation.x);
    EXPECT_EQ(a.rotation.y, b.rotation.y);
    EXPECT_EQ(a.rotation.z, b.rotation.z);
    EXPECT_EQ(a.rotation.w, b.rotation.w);
  }
};

TEST_F(WaitingMoneyTest, FarFromEveryPlaceAnItemStaysWhereItIs) {
  const Pose waited = Play(500, 10000);
  EXPECT_EQ(waited.position.y, 0.4f);
  EXPECT_EQ(waited.rotation.w, 1.0f);
}

TEST_F(WaitingMoneyTest, BroughtNearItStandsWhereAnItemThatNeverWaitedStands) {
  // 900 frames of these steps are about 19 s: nine legs of the bob and three turns of the spin.
  for (int frames : {900, 901, 937}) {
    const Pose always = Play(frames, -1);
    for (int nearFrom : {1, 250, 899}) {
      SCOPED_TRACE(testing::Message() << frames << " frames, near from frame " << nearFrom);
      ExpectSame(Play(frames, nearFrom), always);
    }
  }
}

// The spin and the bob as timed moves on the item itself would make them: a turn chained to the
// end of each turn, one bob leg after the other from where the last one ended.
class TimedMovesMoney : public Component {
 public:
  Curve curve;
  void OnFirstFrame() override {
    Spin();
    StartRoutine(Bob());
  }

 private:
  void Spin() {
    Utils::RotateToTarget(*this, transform(), transform().localEulerAngles(), Vec3{0, 360, 0}, 5.5f, [this] { Spin(); });
  }
  Routine Bob() {
    float direction = 1;
    while (true) {
      const Vec3 from = transform().position();
      const Vec3 to = from + Vec3{0, 0.5f * direction, 0};
      float t = 0;
      while (t < 1) {
        transform().SetPosition(from + (to - from) * math::Clamp01(curve.Evaluate(t)));
        co_await NextFrame{};
        t += Time::UnscaledDelta() / 2;
      }
      transform().SetPosition(to);
      direction = -direction;
    }
  }
};

TEST_F(WaitingMoneyTest, MovesExactlyAsTimedMovesOnTheItemWould) {
  const Pose money = Play(937, -1);
  engine.reset();
  engine = std::make_unique<Engine>();
  SceneObject& item = Create("Timed");
  item.transform().SetPosition({1.5f, 0.4f, 30});
  item.AddComponentWith<TimedMovesMoney>([](TimedMovesMoney& m) { m.curve = Curve::EaseInOut(0, 0, 1, 1); });
  const double steps[] = {1.0 / 60, 1.0 / 30, 1.0 / 45, 1.0 / 60, 1.0 / 90};
  for (int f = 0; f < 937; ++f) engine->Frame(steps[f % 5]);
  ExpectSame(money, {item.transform().position(), item.transform().localRotation()});
}

TEST_F(WaitingMoneyTest, SwitchedOffWhileFarItStopsWhereItWouldHaveStopped) {
  const Pose always = Play(700, -1, 500);
  const Pose waited = Play(700, 10000, 500);
  ExpectSame(waited, always);
}

}  // namespace
