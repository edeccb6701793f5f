// Player: start-up, the start of the run, and the movement of each physics step.
#include "gameplay/player.h"

#include <cmath>

#include "game/level_controller.h"
#include "gameplay/animator_states.h"
#include "gameplay/input_system.h"
#include "platform/audio/sound.h"
#include "platform/camera/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/pointer.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "ui/menu_ui.h"
#include "ui/ui_rotation.h"
#include "util/utils.h"

namespace {
constexpr float kRunSpeed = 5;
constexpr float kStraightenRate = 5;   // per second, of the way back to straight
constexpr float kLeanStep = 5;         // degrees per steering step
constexpr float kMinSteer = 5;         // pixels per drag below which the runner does not steer
}  // namespace

void Player::OnFirstFrame() {
  if (InputSystem* input = InputSystem::Instance) {
    input->_mainCamera = Camera::Main();
    input->OnDragAction.Add(this, &Player::LeftAndRight);
  } else {
    Log::Error("no InputSystem: the runner cannot be steered", Describe());
  }
  if (MenuUI::Instance && MenuUI::Instance->shopButton) {
    MenuUI::Instance->shopButton->SetActive(true);
  } else {
    Log::Warning("no menu overlay with a shop button to show", Describe());
  }
}

void Player::OnDisabled() {
  if (InputSystem::Instance) InputSystem::Instance->OnDragAction.Remove(this, &Player::LeftAndRight);
}

void Player::LeftAndRight(Vec2 delta) {
  deltaMove = delta;
  LevelController* level = LevelController::Instance;
  if (!level) {
    if (!warnedNoLevel_) Log::Warning("no LevelController: the run cannot start", Describe());
    warnedNoLevel_ = true;
    return;
  }
  if (!level->playing) StartPlay();
}

void Player::StartPlay() {
  LevelController* level = LevelController::Instance;
  if (!level || level->playing || level->win || level->lose) return;
  if (MenuUI::Instance && MenuUI::Instance->shopButton) MenuUI::Instance->shopButton->SetActive(false);
  level->playing = true;
  if (animator) animator->SetBool(AnimatorStates::idle, false);
  moveSpeed = kRunSpeed;
  if (level->tutorial) level->tutorial->Hide();
}

void Player::OnPhysicsStep() {
  CheckStatus();
  SetSkin(statusPlayer);
  MoveAndRotate2();
  SetColors();
}

// ---------------------------------------------------------------------------------------------
// Wealth status, outfit and colours

void Player::SetStatusText(const char* text) {
  if (statusText) statusText->text = text;
}

void Player::CheckStatus() {
  if (!slider) return;
  // The thresholds 0.3, 0.8 and 0.99 compare in double precision, 0.5 in single precision: a
  // meter at the float nearest 0.3 is above 0.3.
  const float f = slider->fillAmount;
  const double wide = f;
  if (wide < 0.3) {
    SetStatusText("Hobo");
    statusPlayer = StatusPlayer::hobo;
  } else if (f < 0.5f && wide > 0.3 && statusPlayer != StatusPlayer::poor) {
    if (statusPlayer == StatusPlayer::hobo) Roll();
    statusPlayer = StatusPlayer::poor;
    SetStatusText("Poor");
  } else if (f > 0.5f && wide < 0.8 && statusPlayer != StatusPlayer::decent) {
    if (statusPlayer == StatusPlayer::poor) Roll();
    SetStatusText("Decent");
    statusPlayer = StatusPlayer::decent;
  } else if (wide > 0.8 && wide < 0.99 && statusPlayer != StatusPlayer::rich) {
    if (statusPlayer == StatusPlayer::decent) Roll();
    SetStatusText("Rich");
    statusPlayer = StatusPlayer::rich;
    if (rotation) rotation->Stop();
  } else if (wide >= 0.99 && statusPlayer != StatusPlayer::milionere) {
    if (statusPlayer == StatusPlayer::rich) Roll();
    if (rotation) rotation->Play();
    SetStatusText("millionaire");
    statusPlayer = StatusPlayer::milionere;
  }
}

void Player::Roll() {
  Sound::Play(SoundEffect::StatusUp);
  if (statusText) {
    Transform& label = statusText->transform();
    Tween::PunchScale(label, label.localScale() + Vec3{0.01f, 0.01f, 0.01f}, 0.25f, 10, 1);
  }
  if (animator) animator->SetBool(AnimatorStates::rolling, true);
  if (!isActiveAndEnabled()) return;
  Utils::WaitForSecondsCourotine(*this, 0.5f, [this] {
    if (animator) animator->SetBool(AnimatorStates::rolling, false);
  });
}

void Player::SetSkin(StatusPlayer sp) {
  const size_t shown = static_cast<size_t>(sp);
  for (size_t i = 0; i < hair.size(); ++i) {
    if (hair[i]) hair[i]->SetActive(i == shown);
    if (i < skins.size() && skins[i]) skins[i]->SetActive(i == shown);
  }
}

void Player::SetColors() {
  if (!slider) return;
  const float f = slider->fillAmount;
  // Above half the colour goes on at f * 0.5: a full meter is halfway between the average and
  // the good colour.
  const Color c = f < 0.5f ? Color::Lerp(badColor, avarageCol, f * 2) : Color::Lerp(avarageCol, goodColor, f * 0.5f);
  slider->color = c;
  if (statusText) statusText->color = c;
}

// ---------------------------------------------------------------------------------------------
// Movement

void Player::Straighten(float dt) {
  if (SceneObject* model = playerTransform.Get()) {
    Transform& t = model->transform();
    t.SetLocalRotation(Quat::Lerp(t.localRotation(), Quat::Identity(), math::Clamp01(dt * kStraightenRate)));
  }
}

void Player::MoveAndRotate2() {
  const float dt = Time::Delta();
  if (!Pointer::IsHeld()) deltaMove = Vec2{0, 0};
  Transform& t = transform();
  const Vec3 right = t.right();
  offset = right * deltaMove.x * dt * rotationSpeed;
  if (deltaMove.x == 0) {
    Straighten(dt);
  } else {
    SideMove(true, right);
    SideMove(false, -right);
  }
  t.SetPosition(t.position() + t.forward() * moveSpeed * dt);
  if (SceneObject* model = playerTransform.Get()) {
    model->transform().SetLocalRotation(ClampRotationAroundXAxis(model->transform().localRotation()));
  }
}

void Player::SideMove(bool right, Vec3 direction) {
  if (right ? !(deltaMove.x > 0) : !(deltaMove.x <= 0)) return;
  const float dt = Time::Delta();
  if (std::fabs(deltaMove.x) < kMinSteer) {
    Straighten(dt);
    return;
  }
  Transform& t = transform();
  RayHit hit;
  if (Physics::Raycast(t.position(), direction, hit, Physics::kUnlimited, wallLayerMask)) {
    const float d = Vec3::Distance(t.position(), hit.point);
    if (offset.Length() > d) offset = offset.Normalized() * d;
  } else {
    offset = Vec3::Zero();  // no wall on that side: no sideways movement
  }
  // The second scaling by the gain and the step: one step covers (dt * gain)^2 of the drag, and
  // at most dt * gain of the way to the wall.
  t.SetPosition(t.position() + offset * rotationSpeed * dt);
  if (SceneObject* model = playerTransform.Get()) {
    model->transform().Rotate(Vec3{0, right ? kLeanStep : -kLeanStep, 0}, Space::Self);
  }
}

Quat Player::ClampRotationAroundXAxis(Quat q) {
  // Named after the pitch clamp it was copied from; it limits the yaw.
  if (q.w == 0) return Quat::Identity();  // a half turn: no finite tangent to clamp
  const float x = q.x / q.w, y = q.y / q.w, z = q.z / q.w;
  float yaw = 114.59156f * std::atan(y);
  yaw = math::Clamp(yaw, -30, 30);
  return Quat{x, std::tan(yaw * 0.008726646f), z, 1};
}
