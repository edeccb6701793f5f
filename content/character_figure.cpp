// CharacterFigure: the primitive body, its outfits and hair, and the pose driven by the flags.
#include "content/character_figure.h"

#include <cmath>
#include <string>

#include "content/object_parts.h"
#include "gameplay/animator_states.h"
#include "platform/core/core.h"
#include "platform/core/vicinity.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/trig.h"

namespace {

constexpr int kStatusCount = 5;
constexpr float kHipHeight = 0.9f;
constexpr Vec3 kShoulder{0.27f, 0.52f, 0};  // right shoulder from the hips
constexpr Vec3 kHip{0.11f, 0, 0};           // right hip joint from the hips
constexpr float kHeadHeight = 0.8f;         // head centre above the hips

// Walk flags by wealth status: "normWalk" is the decent walk and "decentWalk" the rich one.
const std::string* const kWalkFlags[kStatusCount] = {&AnimatorStates::hoboWalk, &AnimatorStates::poorWalk,
                                                     &AnimatorStates::normWalk, &AnimatorStates::decentWalk,
                                                     &AnimatorStates::richWalk};

// From a slouching shuffle to a proud strut.
const FigurePose kWalks[kStatusCount] = {
    {1.2f, 18, 6, 4, 0, 16, 0.02f, 0, 0.02f},  // hobo
    {1.45f, 24, 14, 5, 0, 7, 0.03f, 0, 0},     // poor
    {1.65f, 30, 24, 6, 0, 2, 0.035f, 2, 0},    // decent
    {1.75f, 32, 32, 9, 0, -3, 0.04f, 4, 0},    // rich
    {1.85f, 34, 40, 13, 0, -6, 0.06f, 8, 0},   // milionere
};
const FigurePose kRest{0, 0, 0, 6, 0, 0, 0, 0, 0};
const FigurePose kDance{1.2f, 12, 22, 10, 150, 0, 0.08f, 22, 0};
// A hit: thrown back with the arms up, then a trip forwards onto bent knees with the arms out to
// catch the fall, a few unsteady steps, and up again by the end of the two-second stop.
struct StumbleKey {
  float from;  // seconds into the stop
  FigurePose pose;
};
const StumbleKey kStumble[] = {
    {0.0f, {0, 0, 0, 40, 110, -30, 0, 0, 0.04f, 0}},
    {0.3f, {2.4f, 28, 8, 32, 65, 40, 0.02f, 0, 0.22f, 14}},
    {0.85f, {2.0f, 22, 10, 36, 20, 12, 0.03f, 10, 0.1f, 16}},
    {1.5f, {1.8f, 16, 12, 16, 0, 4, 0.03f, 4, 0.02f, 6}},
};

FigurePose StumbleAt(float seconds) {
  const FigurePose* pose = &kStumble[0].pose;
  for (const StumbleKey& key : kStumble) {
    if (seconds >= key.from) pose = &key.pose;
  }
  return *pose;
}
const FigurePose kLose{0, 0, 0, 14, 0, 40, 0, 0, 0.12f};

struct OutfitColors {
  Color shirt, pants, shoes;
  bool longSleeves;
};

OutfitColors OutfitOf(int status, const FigureLook& look) {
  switch (status) {
    case 0: return {{0.58f, 0.47f, 0.25f}, {0.42f, 0.36f, 0.3f}, {0.3f, 0.22f, 0.16f}, false};   // rags
    case 1: return {{0.62f, 0.68f, 0.74f}, {0.26f, 0.38f, 0.62f}, {0.92f, 0.92f, 0.92f}, false};  // t-shirt, jeans
    case 2: return {look.accent, {0.24f, 0.24f, 0.3f}, {0.18f, 0.18f, 0.2f}, false};              // smart casual
    case 3: return {{0.14f, 0.17f, 0.32f}, {0.14f, 0.17f, 0.32f}, {0.08f, 0.08f, 0.08f}, true};   // suit
    default: return {{0.96f, 0.78f, 0.22f}, {0.98f, 0.96f, 0.9f}, {0.96f, 0.78f, 0.22f}, true};   // gold suit
  }
}

using Kind = CharacterFigure::JointKind;

// Arms and legs on joints of their own; `thickness` is the limbs' diameter (clothes are a
// little thicker than the skin below them).
void AddLimbs(CharacterFigure& figure, SceneObject& body, Color arm, Color hand, Color leg, Color foot,
              float sleeveLength, float thickness, int outfit) {
  for (int side = -1; side <= 1; side += 2) {
    const bool left = side < 0;
    SceneObject& shoulder = Child(body, left ? "ArmLeft" : "ArmRight", {kShoulder.x * side, kShoulder.y, 0});
    figure.joints.push_back({Ref<SceneObject>(shoulder), left ? Kind::ArmLeft : Kind::ArmRight, outfit});
    if (sleeveLength > 0) {
      Shape(shoulder, "Arm", PrimitiveMesh::Capsule, {0, -sleeveLength * 0.5f + 0.03f, 0},
           {thickness * 0.85f, sleeveLength * 0.5f + 0.03f, thickness * 0.85f}, arm);
    }
    if (hand.a > 0) Shape(shoulder, "Hand", PrimitiveMesh::Sphere, {0, -0.58f, 0}, {0.12f, 0.12f, 0.12f}, hand);
    SceneObject& hip = Child(body, left ? "LegLeft" : "LegRight", {kHip.x * side, 0, 0});
    figure.joints.push_back({Ref<SceneObject>(hip), left ? Kind::LegLeft : Kind::LegRight, outfit});
    Shape(hip, "Leg", PrimitiveMesh::Capsule, {0, -0.44f, 0}, {thickness, 0.44f, thickness}, leg);
    if (foot.a > 0) Shape(hip, "Shoe", PrimitiveMesh::Box, {0, -0.85f, 0.05f}, {0.16f, 0.09f, 0.27f}, foot);
  }
}

SceneObject& BuildOutfit(CharacterFigure& figure, SceneObject& body, int status, const FigureLook& look) {
  static const char* const kNames[kStatusCount] = {"Outfit Hobo", "Outfit Poor", "Outfit Decent", "Outfit Rich",
                                                   "Outfit Milionere"};
  const OutfitColors c = OutfitOf(status, look);
  SceneObject& outfit = body.scene().CreateObject(kNames[status], &body.transform(), status == 0);
  Shape(outfit, "Shirt", PrimitiveMesh::Capsule, {0, 0.33f, 0}, {0.46f, 0.29f, 0.32f}, c.shirt);
  Shape(outfit, "Waist", PrimitiveMesh::Capsule, {0, 0.03f, 0}, {0.45f, 0.13f, 0.31f}, c.pants);
  // Sleeves and trouser legs hang from joints of their own that swing with the body's.
  const Color none{0, 0, 0, 0};
  AddLimbs(figure, outfit, c.shirt, none, c.pants, c.shoes, c.longSleeves ? 0.5f : 0.22f, 0.17f, status);
  switch (status) {
    case 0:  // patches on the rags
      Shape(outfit, "Patch", PrimitiveMesh::Box, {0.1f, 0.25f, 0.16f}, {0.12f, 0.1f, 0.02f}, {0.4f, 0.3f, 0.2f});
      break;
    case 3:  // a tie
      Shape(outfit, "Tie", PrimitiveMesh::Box, {0, 0.38f, 0.165f}, {0.06f, 0.24f, 0.02f}, look.accent);
      break;
    case 4:  // a gold chain
      Shape(outfit, "Chain", PrimitiveMesh::Box, {0, 0.5f, 0.16f}, {0.2f, 0.03f, 0.02f}, {1, 0.9f, 0.4f});
      break;
    default: break;
  }
  return outfit;
}

SceneObject& BuildHair(SceneObject& head, int status, const FigureLook& look) {
  static const char* const kNames[kStatusCount] = {"Hair Hobo", "Hair Poor", "Hair Decent", "Hair Rich",
                                                   "Hair Milionere"};
  SceneObject& hair = head.scene().CreateObject(kNames[status], &head.transform(), status == 0);
  const Color h = status == 0 ? Color::Lerp(look.hair, Color{0.35f, 0.32f, 0.3f}, 0.4f) : look.hair;
  // Scales here are in the head's units (the head is a sphere of diameter 1).
  Shape(hair, "Cap", PrimitiveMesh::Sphere, {0, 0.12f, -0.08f}, {1.08f, 0.9f, 1.04f}, h);
  switch (status) {
    case 0:  // messy tufts
      Shape(hair, "Tuft", PrimitiveMesh::Sphere, {0.35f, 0.3f, -0.1f}, {0.35f, 0.3f, 0.35f}, h);
      Shape(hair, "Tuft", PrimitiveMesh::Sphere, {-0.3f, 0.4f, 0.05f}, {0.3f, 0.3f, 0.3f}, h);
      break;
    case 2:  // a ponytail
      Shape(hair, "Ponytail", PrimitiveMesh::Capsule, {0, -0.2f, -0.55f}, {0.3f, 0.4f, 0.3f}, h);
      break;
    case 3:  // long hair
      Shape(hair, "Long", PrimitiveMesh::Box, {0, -0.4f, -0.3f}, {0.95f, 1.0f, 0.4f}, h);
      break;
    case 4:  // a bun, a small crown and dark glasses
      Shape(hair, "Bun", PrimitiveMesh::Sphere, {0, 0.6f, -0.15f}, {0.45f, 0.45f, 0.45f}, h);
      Shape(hair, "Crown", PrimitiveMesh::Cylinder, {0, 0.62f, 0.1f}, {0.45f, 0.1f, 0.45f}, {1, 0.84f, 0.2f});
      Shape(hair, "Glasses", PrimitiveMesh::Box, {0, 0.1f, 0.47f}, {0.8f, 0.16f, 0.1f}, {0.05f, 0.05f, 0.06f});
      break;
    default: break;
  }
  return hair;
}

float Approach(float current, float target, float k) { return current + (target - current) * k; }

// A turn of `degrees` about the X (0), Y (1) or Z (2) axis; products of these in yaw, pitch,
// roll order give the same rotation as Euler angles.
Quat TurnAbout(int axis, float degrees) {
  float s, c;
  math::SinCos(degrees * (math::kPi / 360.0f), s, c);
  Quat q{0, 0, 0, c};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
  return q;
}

}  // namespace

FigureLook LookOf(FigureSet set) {
  switch (set) {
    case FigureSet::Blonde: return {{1.0f, 0.84f, 0.72f}, {0.98f, 0.84f, 0.42f}, {0.95f, 0.42f, 0.6f}};
    case FigureSet::Red: return {{0.97f, 0.78f, 0.66f}, {0.8f, 0.26f, 0.1f}, {0.3f, 0.74f, 0.46f}};
    case FigureSet::Dark: return {{0.56f, 0.38f, 0.28f}, {0.12f, 0.09f, 0.08f}, {0.6f, 0.4f, 0.86f}};
    case FigureSet::Rival: return {{0.78f, 0.62f, 0.5f}, {0.16f, 0.16f, 0.18f}, {0.82f, 0.14f, 0.14f}};
  }
  return LookOf(FigureSet::Blonde);
}

int CharacterFigure::CurrentWalk() {
  const Animator* a = animator.Get();
  int highest = -1;
  for (int i = 0; i < kStatusCount; ++i) {
    const bool on = a && a->GetBool(*kWalkFlags[i]);
    if (on && !walkWasOn_[i]) walk_ = i;
    walkWasOn_[i] = on;
    if (on) highest = i;
  }
  if (walk_ < 0 || !walkWasOn_[walk_]) walk_ = highest;
  return walk_;
}

FigurePose CharacterFigure::TargetPose() {
  const int walk = CurrentWalk();
  const Animator* a = animator.Get();
  if (!a) return kRest;
  if (a->GetBool(AnimatorStates::lose)) return kLose;
  if (a->GetBool(AnimatorStates::dance)) return kDance;
  if (a->GetBool(AnimatorStates::damage)) return StumbleAt(stumbleClock_);
  // An enemy's flags: "Move" walks, "Idle" stands.
  if (a->GetBool("Move")) return kWalks[2];
  if (a->GetBool(AnimatorStates::idle) || a->GetBool("Idle")) return kRest;
  // Out of idle without a walk flag (nothing has set one yet): the plain decent walk.
  return kWalks[walk >= 0 ? walk : 2];
}

void CharacterFigure::OnFrame() {
  // Only drawing ever looks at a figure's pose: while nothing draws it keeps still (see Vicinity).
  if (!object().engine().System<Vicinity>().everywhere()) return;
  const float dt = Time::Delta();
  const FigurePose target = TargetPose();
  const float k = 1.0f - std::exp(-poseBlendRate * dt);
  pose_.stepsPerSecond = Approach(pose_.stepsPerSecond, target.stepsPerSecond, k);
  pose_.legSwing = Approach(pose_.legSwing, target.legSwing, k);
  pose_.armSwing = Approach(pose_.armSwing, target.armSwing, k);
  pose_.armSpread = Approach(pose_.armSpread, target.armSpread, k);
  pose_.armRaise = Approach(pose_.armRaise, target.armRaise, k);
  pose_.lean = Approach(pose_.lean, target.lean, k);
  pose_.bob = Approach(pose_.bob, target.bob, k);
  pose_.twist = Approach(pose_.twist, target.twist, k);
  pose_.drop = Approach(pose_.drop, target.drop, k);
  pose_.sway = Approach(pose_.sway, target.sway, k);
  phase_ = std::fmod(phase_ + pose_.stepsPerSecond * dt, 1.0f);
  clock_ += dt;
  // A rise in status spins the figure once around; it settles facing forwards again.
  const Animator* a = animator.Get();
  // The stumble plays from the moment the damage flag comes on.
  stumbleClock_ = a && a->GetBool(AnimatorStates::damage) ? stumbleClock_ + dt : 0;
  if (a && a->GetBool(AnimatorStates::rolling)) {
    spin_ = std::fmod(spin_ + 720.0f * dt, 360.0f);
  } else if (spin_ != 0) {
    spin_ += 720.0f * dt;
    if (spin_ >= 360.0f) spin_ = 0;
  }
  Apply();
}

uint32_t CharacterFigure::WornOutfits() const {
  uint32_t worn = 0;
  for (size_t i = 0; i < outfits.size() && i < 32; ++i) {
    const SceneObject* o = outfits[i].Get();
    if (o && o->activeSelf()) worn |= 1u << i;
  }
  return worn;
}

void CharacterFigure::Apply() {
  // A figure standing still, or one whose pose has settled without a swing, keeps its joints
  // as they are (and leaves everything that tracks moved objects alone); a change of outfit
  // poses the new one's joints.
  const uint32_t worn = WornOutfits();
  const Applied now{pose_, phase_, spin_, worn};
  if (applied_ && *applied_ == now) return;
  applied_ = now;
  const float swing = math::Sin(2 * math::kPi * phase_);
  const float step = std::abs(swing);
  // Six rotations serve every joint (the outfits' sleeves and legs swing with the body's), so
  // they are built once per frame, in single precision: a pose is only ever looked at.
  const Quat body =
      TurnAbout(1, pose_.twist * swing + spin_) * TurnAbout(0, pose_.lean) * TurnAbout(2, pose_.sway * swing);
  const Quat head = TurnAbout(0, pose_.lean * 0.4f);
  // A turn the other way is the same turn with its axis negated.
  const Quat spreadRight = TurnAbout(2, pose_.armSpread), spreadLeft{0, 0, -spreadRight.z, spreadRight.w};
  const Quat armLeft = TurnAbout(0, -pose_.armRaise + swing * pose_.armSwing) * spreadLeft;
  const Quat armRight = TurnAbout(0, -pose_.armRaise - swing * pose_.armSwing) * spreadRight;
  const Quat legRight = TurnAbout(0, swing * pose_.legSwing), legLeft{-legRight.x, 0, 0, legRight.w};
  const Vec3 hips{0, kHipHeight - pose_.drop + pose_.bob * step, 0};
  for (const Joint& joint : joints) {
    // Most joints are the sleeves and legs of the outfits not worn (passed over without a look
    // at their objects): they are posed once worn.
    if (joint.outfit >= 0 && (joint.outfit >= 32 || !(worn >> joint.outfit & 1u))) continue;
    SceneObject* o = joint.object.Get();
    if (!o || !o->activeInHierarchy()) continue;
    Transform& t = o->transform();
    switch (joint.kind) {
      case JointKind::Body:
        t.SetLocalPosition(hips);
        t.SetLocalRotation(body);
        break;
      case JointKind::Head: t.SetLocalRotation(head); break;
      case JointKind::ArmLeft: t.SetLocalRotation(armLeft); break;
      case JointKind::ArmRight: t.SetLocalRotation(armRight); break;
      case JointKind::LegLeft: t.SetLocalRotation(legLeft); break;
      case JointKind::LegRight: t.SetLocalRotation(legRight); break;
    }
  }
}

CharacterFigure& BuildCharacterFigure(SceneObject& parent, FigureSet set) {
  const FigureLook look = LookOf(set);
  Scene& scene = parent.scene();
  SceneObject& root = scene.CreateObject("Figure", &parent.transform());
  Animator& animator = root.AddComponent<Animator>();
  CharacterFigure& figure = root.AddComponent<CharacterFigure>();
  figure.animator = Ref<Animator>(animator);

  SceneObject& body = Child(root, "Body", {0, kHipHeight, 0});
  figure.joints.push_back({Ref<SceneObject>(body), Kind::Body});
  Shape(body, "Torso", PrimitiveMesh::Capsule, {0, 0.3f, 0}, {0.42f, 0.3f, 0.28f}, look.skin);
  Shape(body, "Neck", PrimitiveMesh::Cylinder, {0, 0.64f, 0}, {0.12f, 0.06f, 0.12f}, look.skin);
  SceneObject& head = Shape(body, "Head", PrimitiveMesh::Sphere, {0, kHeadHeight, 0}, {0.34f, 0.34f, 0.34f}, look.skin);
  figure.joints.push_back({Ref<SceneObject>(head), Kind::Head});
  const Color eye{0.1f, 0.1f, 0.12f};
  Shape(head, "Eye", PrimitiveMesh::Sphere, {-0.17f, 0.08f, 0.46f}, {0.12f, 0.14f, 0.08f}, eye);
  Shape(head, "Eye", PrimitiveMesh::Sphere, {0.17f, 0.08f, 0.46f}, {0.12f, 0.14f, 0.08f}, eye);
  AddLimbs(figure, body, look.skin, look.skin, look.skin, Color{0, 0, 0, 0}, 0.56f, 0.15f, -1);

  for (int s = 0; s < kStatusCount; ++s) {
    figure.outfits.emplace_back(BuildOutfit(figure, body, s, look));
    figure.hair.emplace_back(BuildHair(head, s, look));
  }
  return figure;
}
