// The walk table: one flag per wealth range, only the neighbours cleared.
#include "gameplay/player_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/animator_states.h"
#include "tests/support/engine_fixture.h"

namespace {

using S = AnimatorStates;

// Sets the meter's fill, runs a frame and lists which of the five walk flags are on. The component
// writes the flag of the current range and those of its neighbours and leaves the others as they
// were. Old values therefore persist, and the tests choose their starting flags with care.
class PlayerAnimatorTest : public EngineFixture {
 protected:
  PlayerAnimatorTest() {
    SceneObject& o = Create("Runner");
    meter = &o.AddComponent<Image>();
    animator = &o.AddComponent<Animator>();
    walk = &o.AddComponentWith<PlayerAnimator>([this](PlayerAnimator& a) {
      a.animator = animator;
      a.slider = meter;
    });
  }
  std::vector<std::string> On() const {
    std::vector<std::string> on;
    // Runs from poorest to richest; the expected lists must keep this order, since they are
    // compared element by element.
    for (const std::string* flag : {&S::hoboWalk, &S::poorWalk, &S::normWalk, &S::decentWalk, &S::richWalk}) {
      if (animator->GetBool(*flag)) on.push_back(*flag);
    }
    return on;
  }
  void AllOn() {
    for (const std::string* flag : {&S::hoboWalk, &S::poorWalk, &S::normWalk, &S::decentWalk, &S::richWalk}) {
      animator->SetBool(*flag, true);
    }
  }
  Image* meter = nullptr;
  Animator* animator = nullptr;
  PlayerAnimator* walk = nullptr;
};

TEST_F(PlayerAnimatorTest, EachRangeSetsItsWalkAndClearsOnlyItsNeighbours) {
  using Flags = std::vector<std::string>;
  // What is missing from a list was cleared. At 0.6 the normal walk is set, so its neighbours
  // poorWalk and decentWalk go off while hoboWalk and richWalk stay.
  const struct {
    float fill;
    Flags on;  // starting from every flag on
  } cases[] = {
      {0.2f, {S::hoboWalk, S::normWalk, S::decentWalk, S::richWalk}},
      {0.3f, {S::poorWalk, S::decentWalk, S::richWalk}},  // the float nearest 0.3 is above it
      {0.6f, {S::hoboWalk, S::normWalk, S::richWalk}},
      {0.8f, {S::hoboWalk, S::poorWalk, S::decentWalk}},  // the float nearest 0.8 is above it
      {0.99f, {S::hoboWalk, S::poorWalk, S::normWalk, S::richWalk}},
      {0.5f, {S::hoboWalk, S::poorWalk, S::normWalk, S::decentWalk, S::richWalk}},  // nothing set
  };
  for (const auto& c : cases) {
    AllOn();
    meter->fillAmount = c.fill;
    Step();
    EXPECT_EQ(On(), c.on) << c.fill;
  }
}

TEST_F(PlayerAnimatorTest, AJumpAcrossRangesLeavesTheOldWalkOn) {
  meter->fillAmount = 0.1f;
  Step();
  // 0.9 sets decentWalk and clears normWalk and richWalk. hoboWalk, set by 0.1, is no neighbour
  // and stays on.
  meter->fillAmount = 0.9f;
  Step();
  EXPECT_EQ(On(), (std::vector<std::string>{S::hoboWalk, S::decentWalk}));
}

}  // namespace
