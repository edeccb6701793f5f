// Player: the runner. Once the run has started it runs along its own forward direction, and the
// player steers it sideways by dragging: a sideways step needs a wall on that side (a ray
// against the wall layers) and never goes past the wall. The visible model, a child, leans up
// to 30 degrees while steering and straightens when the drag stops. The first drag starts the
// run. Every physics step: the wealth status from the money meter, the outfit of that status,
// the movement, then the colours of the meter and the status label. Every trigger contact gives
// a light pulse and is dispatched by the other collider's tag: pickups fill the money meter,
// hazards drain it and lose the level when it is nearly empty, enemies and casinos stop the
// runner for two seconds, turn markers turn it by 90 degrees, the finish wins the level. A
// hazard hit also shows what it cost, jolts the camera and gives a heavy pulse; a barrier falls
// over; the win sets off a shower of coins.
#pragma once

#include <string>
#include <vector>

#include "gameplay/status_player.h"
#include "platform/animator/animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/curve/curve.h"
#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/physics/layers.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

class FXController;
class PlusMoneyText;
class UIRotation;

class Player : public Component {
 public:
  float moveSpeed = 0;                   // forward, units per second; 5 once running
  float rotationSpeed = 0;               // sideways steering gain (it turns nothing)
  Curve rotationCurve;                   // easing of the 90-degree turn at a turn marker
  Ref<SceneObject> playerTransform;      // the visible model; its transform leans
  Ref<Image> slider;                     // the money meter (fill amount 0..1)
  Ref<Animator> animator;                // replaced when a character figure is applied
  StatusPlayer statusPlayer = StatusPlayer::hobo;
  std::vector<Ref<SceneObject>> skins;   // outfits, by status
  std::vector<Ref<SceneObject>> hair;    // hair, by status
  Ref<TextLabel> statusText;             // the status label above the runner
  Color badColor;                        // meter and label at an empty meter
  Color avarageCol;                      // at a half-full meter
  Color goodColor;                       // towards a full meter
  LayerMask wallLayerMask = 0;           // the layers that bound sideways steering
  Ref<PlusMoneyText> plusMoneyText;      // the floating money text
  Ref<PlusMoneyText> minusMoneyText;     // its red twin: what a hazard hit cost ("-N $")
  Ref<UIRotation> rotation;              // the shaking widget of the milionere status
  Vec2 deltaMove;                        // the last drag delta, pixels
  Vec3 offset;                           // this step's sideways displacement

  // Raised at the end of every trigger contact with the other collider's tag (for reports).
  Event<const std::string&> OnContact;

  // Starts the run, once, unless the level is already being played, won or lost.
  void StartPlay();
  // The wealth status from the money meter.
  void CheckStatus();

  void OnFirstFrame() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;
  void OnTriggerContact(Collider& other) override;
  const char* KindName() const override { return "Player"; }

 private:
  void LeftAndRight(Vec2 delta);
  void SetSkin(StatusPlayer sp);
  void SetColors();
  void MoveAndRotate2();
  void SideMove(bool right, Vec3 direction);
  void Straighten(float dt);
  void Roll();
  void GetDamage();
  // A hazard hit that takes `v` (negative) off the meter: a heavy pulse, a camera jolt and the
  // cost in the red money text.
  void Hit(float v);
  void SetWin();
  void SetLose();
  void Turn(float degrees);
  // The meter moves by `v` (clamped to 0..1) over 0.2 s; the effect spawns at the runner.
  void MeterAdd(float v);
  void Spawn(bool bad);
  void SpawnEffect(SceneTemplate FXController::*effect);
  bool NearlyEmpty() const;
  void SetStatusText(const char* text);
  static Quat ClampRotationAroundXAxis(Quat q);

  bool warnedNoLevel_ = false;  // the missing-level warning is written once, not per drag
  bool warnedNoBalance_ = false;
  bool warnedNoEffects_ = false;
};
