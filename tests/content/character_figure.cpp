// The character figure: its parts and switchable outfits and hair, limbs at rest while idle and
// swinging while walking in the style of the walk flag that came on last, and the flags that
// override the walk.
#include "content/character_figure.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "gameplay/animator_states.h"
#include "platform/core/vicinity.h"
#include "tests/support/engine_fixture.h"

namespace {

// An Euler angle read back in [0, 360) as a signed angle.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

class CharacterFigureTest : public EngineFixture {
 protected:
  CharacterFigureTest() : runner(Create("runner")), figure(BuildCharacterFigure(runner, FigureSet::Red)) {}

  Animator& animator() { return *figure.animator; }
  Transform& Joint(const char* path) { return *figure.object().transform().Find(path); }
  float Pitch(const char* path) { return Signed(Joint(path).localEulerAngles().x); }

  // The largest leg swing seen over `seconds`, and whether the legs moved in opposition.
  float LegSwingOver(double seconds, bool* opposed = nullptr) {
    float widest = 0;
    bool alwaysOpposed = true;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      const float left = Pitch("Body/LegLeft"), right = Pitch("Body/LegRight");
      widest = std::max(widest, std::abs(left));
      if (std::abs(left + right) > 0.01f) alwaysOpposed = false;
    }
    if (opposed) *opposed = alwaysOpposed;
    return widest;
  }
  void Walk(const std::string& flag) {
    animator().SetBool(AnimatorStates::idle, false);
    animator().SetBool(flag, true);
  }

  SceneObject& runner;
  CharacterFigure& figure;
};

TEST_F(CharacterFigureTest, HasABodyOfPrimitivesAndOneOutfitAndHairPerStatus) {
  for (const char* part : {"Body/Head", "Body/Torso", "Body/ArmLeft", "Body/ArmRight", "Body/LegLeft", "Body/LegRight"}) {
    EXPECT_NE(figure.object().transform().Find(part), nullptr) << part;
  }
  ASSERT_EQ(figure.outfits.size(), 5u);
  ASSERT_EQ(figure.hair.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(figure.outfits[i]);
    ASSERT_TRUE(figure.hair[i]);
    // Child objects of the figure, so that activating one of each is all a switch takes.
    EXPECT_TRUE(figure.outfits[i]->transform().IsChildOf(figure.object().transform()));
    EXPECT_TRUE(figure.hair[i]->transform().IsChildOf(Joint("Body/Head")));
    EXPECT_EQ(figure.outfits[i]->activeSelf(), i == 0);
    EXPECT_EQ(figure.hair[i]->activeSelf(), i == 0);
  }
  EXPECT_EQ(figure.object().GetComponent<Animator>(), figure.animator.Get());
}

TEST_F(CharacterFigureTest, LimbsRestWhileIdleEvenWithAWalkFlagSet) {
  animator().SetBool(AnimatorStates::idle, true);
  animator().SetBool(AnimatorStates::hoboWalk, true);  // the meter's walk is set before the run
  EXPECT_EQ(LegSwingOver(1.0), 0.0f);
  EXPECT_NEAR(Pitch("Body/ArmLeft"), 0.0f, 1e-3f);
}

TEST_F(CharacterFigureTest, LegsSwingInOppositionWhileWalking) {
  Walk(AnimatorStates::normWalk);
  bool opposed = false;
  LegSwingOver(1.0);  // blend in
  EXPECT_NEAR(LegSwingOver(1.0, &opposed), 30.0f, 2.0f);
  EXPECT_TRUE(opposed);
  // Arms swing against the legs on the same side.
  float armAgainstLeg = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    armAgainstLeg += Pitch("Body/ArmLeft") * Pitch("Body/LegLeft");
  }
  EXPECT_LT(armAgainstLeg, 0.0f);
}

// Its pose is only ever drawn: in a scene with a place of the vicinity (a runner) but nothing
// that draws, the figure keeps still; once everything is looked at, it walks.
TEST_F(CharacterFigureTest, KeepsStillWhileNothingDrawsItInASceneWithARunner) {
  Create("place").AddComponent<VicinityCentre>();
  Walk(AnimatorStates::normWalk);
  EXPECT_EQ(LegSwingOver(1.0), 0.0f);
  engine->System<Vicinity>().SetEverywhere(true);
  LegSwingOver(1.0);  // blend in
  EXPECT_NEAR(LegSwingOver(1.0), 30.0f, 2.0f);
}

TEST_F(CharacterFigureTest, StopsSwingingWhenIdleAgain) {
  Walk(AnimatorStates::richWalk);
  LegSwingOver(1.0);
  animator().SetBool(AnimatorStates::idle, true);
  LegSwingOver(1.0);
  EXPECT_LT(LegSwingOver(0.2), 0.5f);
}

struct StyleCase {
  const char* name;
  std::vector<std::string> on;   // turned on in this order
  std::vector<std::string> off;  // then turned off
  float legSwing;                // of the walk that shows
};
// Test names show the case's name rather than its bytes.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }


class WalkStyleTest : public CharacterFigureTest, public ::testing::WithParamInterface<StyleCase> {};

// The meter clears only the neighbouring ranges' flags, so older flags can stay on: the walk
// that came on last is the one that shows.
TEST_P(WalkStyleTest, TheLastWalkFlagTurnedOnWins) {
  animator().SetBool(AnimatorStates::idle, false);
  for (const std::string& flag : GetParam().on) {
    animator().SetBool(flag, true);
    Step();
  }
  for (const std::string& flag : GetParam().off) {
    animator().SetBool(flag, false);
    Step();
  }
  EXPECT_FLOAT_EQ(figure.TargetPose().legSwing, GetParam().legSwing);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, WalkStyleTest,
    ::testing::Values(StyleCase{"Hobo", {"hoboWalk"}, {}, 18},
                      StyleCase{"RichOverStaleHobo", {"hoboWalk", "decentWalk"}, {}, 32},
                      StyleCase{"DownFromRichToHobo", {"decentWalk", "hoboWalk"}, {}, 18},
                      StyleCase{"BackToTheHighestLeft", {"hoboWalk", "poorWalk", "richWalk"}, {"richWalk"}, 24},
                      StyleCase{"NoWalkFlagWalksPlainly", {"poorWalk"}, {"poorWalk"}, 30}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterFigureTest, DanceAndLoseOverrideTheWalk) {
  Walk(AnimatorStates::normWalk);
  Step();
  animator().SetBool(AnimatorStates::dance, true);
  EXPECT_GT(figure.TargetPose().armRaise, 90.0f);  // arms up
  animator().SetBool(AnimatorStates::lose, true);
  const FigurePose lose = figure.TargetPose();
  EXPECT_EQ(lose.legSwing, 0.0f);
  EXPECT_GT(lose.lean, 20.0f);  // slumped forwards
}

TEST_F(CharacterFigureTest, AHitPlaysAStumbleThatEndsUpright) {
  Walk(AnimatorStates::normWalk);
  StepSeconds(0.5);
  animator().SetBool(AnimatorStates::damage, true);
  // The body's lean as shown: thrown back first, then tripping forwards onto bent knees.
  float back = 0, forwards = 0, lowest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    back = std::min(back, figure.pose().lean);
    if (back < -15) forwards = std::max(forwards, figure.pose().lean);
    lowest = std::max(lowest, figure.pose().drop);
  }
  EXPECT_LT(back, -15.0f) << "knocked back";
  EXPECT_GT(forwards, 25.0f) << "then a trip forwards";
  EXPECT_GT(lowest, 0.12f) << "on bent knees";
  StepSeconds(0.95);  // the end of the two-second stop
  EXPECT_LT(std::abs(figure.pose().lean), 8.0f) << "upright again";
  // A second hit later plays it from the start.
  animator().SetBool(AnimatorStates::damage, false);
  Step();
  animator().SetBool(AnimatorStates::damage, true);
  Step();
  EXPECT_LT(figure.TargetPose().lean, -15.0f);
}

TEST_F(CharacterFigureTest, RollingTurnsTheBodyOnceAndSettlesFacingForwards) {
  Walk(AnimatorStates::poorWalk);
  animator().SetBool(AnimatorStates::rolling, true);
  StepSeconds(0.25);
  EXPECT_GT(figure.spin(), 90.0f);
  animator().SetBool(AnimatorStates::rolling, false);
  StepSeconds(0.5);
  EXPECT_EQ(figure.spin(), 0.0f);
}

TEST_F(CharacterFigureTest, OutfitSleevesAndTrousersMoveWithTheLimbs) {
  Walk(AnimatorStates::decentWalk);
  StepSeconds(0.4);
  SceneObject& outfit = *figure.outfits[0];
  const float bodyLeg = Pitch("Body/LegLeft");
  EXPECT_NE(bodyLeg, 0.0f);
  EXPECT_NEAR(Signed(outfit.transform().Find("LegLeft")->localEulerAngles().x), bodyLeg, 1e-3f);
  EXPECT_NEAR(Signed(outfit.transform().Find("ArmRight")->localEulerAngles().x), Pitch("Body/ArmRight"), 1e-3f);
}

// Only the outfit worn is posed; one put on during a walk moves with the limbs from its first
// frame on.
TEST_F(CharacterFigureTest, AnOutfitPutOnMidWalkMovesWithTheLimbsAtOnce) {
  Walk(AnimatorStates::decentWalk);
  for (size_t worn = 1; worn < figure.outfits.size(); ++worn) {
    SCOPED_TRACE(worn);
    StepSeconds(0.3);
    figure.outfits[worn - 1]->SetActive(false);
    figure.outfits[worn]->SetActive(true);
    Step();
    const Transform& outfit = figure.outfits[worn]->transform();
    EXPECT_NE(Pitch("Body/LegLeft"), 0.0f);
    EXPECT_NEAR(Signed(outfit.Find("LegLeft")->localEulerAngles().x), Pitch("Body/LegLeft"), 1e-3f);
    EXPECT_NEAR(Signed(outfit.Find("ArmRight")->localEulerAngles().x), Pitch("Body/ArmRight"), 1e-3f);
  }
}

// A figure whose pose has settled leaves its joints alone (nothing that tracks moved objects
// sees them every frame), yet an outfit put on then still takes the pose at once.
TEST_F(CharacterFigureTest, ASettledFigureKeepsItsJointsStillUntilItsOutfitChanges) {
  animator().SetBool(AnimatorStates::idle, true);
  StepSeconds(20);  // the rest pose, arms spread
  const float spread = Signed(Joint("Body/ArmLeft").localEulerAngles().z);
  ASSERT_LT(spread, -1.0f);
  engine->ClearMovedTransforms();
  Step();
  EXPECT_FALSE(Joint("Body/ArmLeft").listedAsMoved());
  EXPECT_FALSE(Joint("Body").listedAsMoved());

  figure.outfits[0]->SetActive(false);
  figure.outfits[3]->SetActive(true);
  Step();
  const Transform& sleeve = *figure.outfits[3]->transform().Find("ArmLeft");
  EXPECT_NEAR(Signed(sleeve.localEulerAngles().z), spread, 1e-3f);

  Walk(AnimatorStates::richWalk);  // and a walk moves them again
  engine->ClearMovedTransforms();
  Step();
  EXPECT_TRUE(Joint("Body/LegLeft").listedAsMoved());
}

TEST_F(CharacterFigureTest, WithoutAnAnimatorTheFigureRests) {
  Walk(AnimatorStates::richWalk);
  StepSeconds(0.5);
  Destroy(*figure.animator);
  Step();
  EXPECT_EQ(figure.TargetPose().legSwing, 0.0f);
  StepSeconds(1.0);
  EXPECT_LT(std::abs(Pitch("Body/LegLeft")), 0.5f);
}

TEST(FigureLooks, TheThreeSetsDiffer) {
  const FigureLook blonde = LookOf(FigureSet::Blonde), red = LookOf(FigureSet::Red), dark = LookOf(FigureSet::Dark);
  EXPECT_NE(blonde.hair, red.hair);
  EXPECT_NE(red.hair, dark.hair);
  EXPECT_NE(blonde.skin, dark.skin);
}

}  // namespace
