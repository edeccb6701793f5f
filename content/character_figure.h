// CharacterFigure: the runner's body built from primitives (head, torso, arms, legs), with one
// outfit and one hair object per wealth status as child objects, so that the runner can switch
// them by activating one of each. Every frame the figure poses its joints from its animator's
// flags: limbs rest while idle, swing while walking in the style of the current walk flag (the
// plain decent walk when none is set), and the dance, damage, rolling and lose flags override
// the walk. The damage flag plays a stumble: knocked back, a trip forwards, unsteady steps, up
// again. Only drawing looks at the pose: in a headless run with a runner the figure keeps still
// (see Vicinity).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/animator/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"

class SceneObject;

// The colour sets of the figures: skin, hair and the outfits' accent colour. The runner wears
// one of the first three; Rival is the enemies'.
enum class FigureSet { Blonde, Red, Dark, Rival };

struct FigureLook {
  Color skin;
  Color hair;
  Color accent;  // the decent shirt, the rich tie
};
FigureLook LookOf(FigureSet set);

// A pose: what each joint does, in degrees and units. Walking poses swing with the walk cycle.
struct FigurePose {
  float stepsPerSecond = 0;  // full walk cycles per second (0: no swing)
  float legSwing = 0;        // forward and back, each way
  float armSwing = 0;
  float armSpread = 6;       // arms away from the body
  float armRaise = 0;        // both arms lifted forwards and up
  float lean = 0;            // the body tipped forwards (negative: backwards)
  float bob = 0;             // up and down per step
  float twist = 0;           // the body turning side to side per cycle
  float drop = 0;            // the body lowered
  float sway = 0;            // the body rolling side to side per cycle (a stagger)
  bool operator==(const FigurePose&) const = default;
};

class CharacterFigure : public Component {
 public:
  // The joints the pose moves. The outfits carry their own arm and leg joints (their sleeves
  // and trouser legs), so a joint list holds the body's and every outfit's.
  enum class JointKind { Body, Head, ArmLeft, ArmRight, LegLeft, LegRight };
  struct Joint {
    Ref<SceneObject> object;
    JointKind kind;
    int outfit = -1;  // the outfit (index into `outfits`) whose joint it is; -1: the body's
  };

  Ref<Animator> animator;                 // the figure's own animator (on the same object)
  std::vector<Ref<SceneObject>> outfits;  // by wealth status, hobo first
  std::vector<Ref<SceneObject>> hair;     // by wealth status
  std::vector<Joint> joints;
  float poseBlendRate = 10;               // how fast the pose follows a change of flags (1/s)

  // The pose the flags ask for now (before blending), and the one shown.
  FigurePose TargetPose();
  const FigurePose& pose() const { return pose_; }
  float walkPhase() const { return phase_; }
  float spin() const { return spin_; }

  void OnFrame() override;
  const char* KindName() const override { return "CharacterFigure"; }

 private:
  // The walk flag that came on last wins, as a state machine would take the transition it
  // saw; when it goes off, the highest walk flag still on takes over.
  int CurrentWalk();
  void Apply();
  uint32_t WornOutfits() const;  // bit i: outfits[i] is on

  FigurePose pose_;
  float phase_ = 0;  // 0..1 through the walk cycle
  float spin_ = 0;   // degrees of the rolling turn
  float clock_ = 0;  // seconds, for the dance and damage shakes
  float stumbleClock_ = 0;  // seconds since the damage flag came on (0 while it is off)
  int walk_ = -1;
  bool walkWasOn_[5] = {};
  // What the joints were last posed from.
  struct Applied {
    FigurePose pose;
    float phase, spin;
    uint32_t outfits;
    bool operator==(const Applied&) const = default;
  };
  std::optional<Applied> applied_;
};

// Builds a figure of the colour set as a child of `parent` (its feet at the parent's origin,
// facing +Z): the body, five outfits and five hair objects (all inactive but the hobo ones),
// an Animator and the CharacterFigure on the figure's root.
CharacterFigure& BuildCharacterFigure(SceneObject& parent, FigureSet set);
