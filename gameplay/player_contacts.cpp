// Player: the contacts with course objects, the damage pause, the win and the loss.
#include <cmath>
#include <string>

#include "game/level_controller.h"
#include "gameplay/animator_states.h"
#include "gameplay/camera_shake.h"
#include "gameplay/fx_controller.h"
#include "gameplay/interactible_objects_ballance.h"
#include "gameplay/knock_over.h"
#include "gameplay/player.h"
#include "gameplay/plus_money_text.h"
#include "gameplay/tags_manager.h"
#include "platform/audio/sound.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "ui/menu_ui.h"
#include "util/extensions.h"
#include "util/utils.h"

namespace {
constexpr float kRunSpeed = 5;
constexpr float kMeterSeconds = 0.2f;
constexpr double kNearlyEmpty = 0.05;
constexpr float kDamageSeconds = 2;
constexpr float kTurnSeconds = 1;

// The object a tagged collider belongs to: a gate's (and a barrier's) collider is a child of it.
// A collider without a parent stands for itself.
SceneObject& OwnerOf(Collider& collider) {
  Transform* parent = collider.transform().parent();
  return parent ? parent->object() : collider.object();
}
}  // namespace

void Player::OnTriggerContact(Collider& other) {
  Haptics::Light();
  InteractibleObjectsBallance* balance = InteractibleObjectsBallance::Instance;
  const std::string& tag = other.object().tag();
  auto value = [balance](float InteractibleObjectsBallance::*field) { return balance ? balance->*field : 0.0f; };
  if (tag == TagsManager::GreenGate) {
    Extensions::SetInactive(OwnerOf(other));
    Sound::Play(SoundEffect::GoodGate);
    if (plusMoneyText) plusMoneyText->Play(true);
    Spawn(false);
    MeterAdd(value(&InteractibleObjectsBallance::gateAddVal));
  } else if (tag == TagsManager::RedGate) {
    Sound::Play(SoundEffect::Hazard);
    if (NearlyEmpty()) SetLose();
    Extensions::SetInactive(OwnerOf(other));
    Spawn(true);
    Hit(value(&InteractibleObjectsBallance::gateMinusVal));
    MeterAdd(value(&InteractibleObjectsBallance::gateMinusVal));
  } else if (tag == TagsManager::CameraRight) {
    Extensions::SetInactive(other.object());
    Turn(90);
  } else if (tag == TagsManager::CameraLeft) {
    Extensions::SetInactive(other.object());
    Turn(-90);
  } else if (tag == TagsManager::Money) {
    Extensions::SetInactive(other.object());
    Sound::Play(SoundEffect::Pickup);
    if (plusMoneyText) plusMoneyText->Play(false);
    Spawn(false);
    MeterAdd(value(&InteractibleObjectsBallance::moneyAddVal));
  } else if (tag == TagsManager::Enemy) {
    if (NearlyEmpty()) SetLose();
    Hit(value(&InteractibleObjectsBallance::enemyMinusVal));
    GetDamage();
    Spawn(true);
    MeterAdd(value(&InteractibleObjectsBallance::enemyMinusVal));
  } else if (tag == TagsManager::Obstacle) {
    Extensions::SetInactive(other.object());
    // The contact goes with the collider; the barrier itself falls over where the runner hit it.
    if (KnockOver* barrier = OwnerOf(other).GetComponent<KnockOver>()) barrier->Fall();
    Sound::Play(SoundEffect::Hazard);
    if (NearlyEmpty()) SetLose();
    Spawn(true);
    Hit(value(&InteractibleObjectsBallance::obstacleMinusVal));
    MeterAdd(value(&InteractibleObjectsBallance::obstacleMinusVal));
  } else if (tag == TagsManager::Casino) {
    Hit(value(&InteractibleObjectsBallance::enemyMinusVal));
    GetDamage();
    Spawn(true);
    MeterAdd(value(&InteractibleObjectsBallance::enemyMinusVal));
  } else if (tag == TagsManager::Finish) {
    SetWin();
  }
  OnContact.Raise(tag);
}

bool Player::NearlyEmpty() const {
  // Widened to double: the float nearest 0.05 lies above 0.05 and is not nearly empty.
  return slider && static_cast<double>(slider->fillAmount) < kNearlyEmpty;
}

void Player::MeterAdd(float v) {
  if (!InteractibleObjectsBallance::Instance && !warnedNoBalance_) {
    Log::Warning("no InteractibleObjectsBallance: contacts leave the meter as it is", Describe());
    warnedNoBalance_ = true;
  }
  if (!slider) return;
  Tween::FillAmount(*slider, math::Clamp01(slider->fillAmount + v), kMeterSeconds);
}

void Player::Hit(float v) {
  Haptics::Heavy();
  if (CameraShake* shake = CameraShake::Instance) shake->Shake();
  if (!slider || !minusMoneyText) return;
  // What the hit takes off the meter now, on the scale of the money text (a full meter is 100 $).
  const float before = slider->fillAmount;
  const long cost = std::lround((before - math::Clamp01(before + v)) * 100.0f);
  if (cost > 0) minusMoneyText->PlayCost(static_cast<int32_t>(cost));
}

void Player::Spawn(bool bad) { SpawnEffect(bad ? &FXController::badDollars : &FXController::dollars); }

void Player::SpawnEffect(SceneTemplate FXController::*effect) {
  FXController* fx = FXController::Instance;
  if (!fx) {
    if (!warnedNoEffects_) Log::Warning("no FXController: contacts spawn no effects", Describe());
    warnedNoEffects_ = true;
    return;
  }
  const SceneTemplate& t = fx->*effect;
  if (!t.build) return;  // a template left empty: that effect is not authored
  object().scene().Instantiate(t, transform().position(), Quat::Identity());
}

void Player::Turn(float degrees) {
  const Vec3 from = transform().localEulerAngles();
  Utils::RotateToTarget(*this, transform(), from, from + Vec3{0, degrees, 0}, kTurnSeconds, rotationCurve);
}

void Player::GetDamage() {
  Sound::Play(SoundEffect::Damage);
  Spawn(true);
  MeterAdd(InteractibleObjectsBallance::Instance ? InteractibleObjectsBallance::Instance->enemyMinusVal : 0.0f);
  const float before = LevelController::Instance && !LevelController::Instance->playing ? moveSpeed : kRunSpeed;
  moveSpeed = 0;
  rotationSpeed = 0;
  if (animator) animator->SetBool(AnimatorStates::damage, true);
  // A runner hit while it still waits for the first drag goes back to waiting: running off
  // on its own would leave the level unplayable (no follow camera, no win at the finish).
  Utils::WaitForSecondsCourotine(*this, kDamageSeconds, [this, before] {
    if (animator) animator->SetBool(AnimatorStates::damage, false);
    const LevelController* level = LevelController::Instance;
    if (level && (level->win || level->lose)) return;
    moveSpeed = !level || level->playing ? kRunSpeed : before;
    rotationSpeed = kRunSpeed;
  });
}

namespace {
// The outcome counts only while the level is being played: an enemy walking into a runner
// that stands at the finish must not lose a won level, nor one that has not started.
bool Deciding(const char* what, const Player& player) {
  const LevelController* level = LevelController::Instance;
  if (!level) {
    Log::Warning(std::string("no LevelController: the ") + what + " is not counted", player.Describe());
    return false;
  }
  return level->playing;
}

void HideMeter(const Ref<Image>& slider) {
  if (!slider) return;
  if (Transform* widget = slider->transform().parent()) Extensions::SetInactive(widget->object());
}

void ShowPanel(Ref<CanvasGroupUI> MenuUI::*panel) {
  if (MenuUI* menu = MenuUI::Instance; menu && (menu->*panel)) (menu->*panel)->Show();
}
}  // namespace

void Player::SetWin() {
  if (!Deciding("win", *this)) return;
  HideMeter(slider);
  LevelController::Instance->SetWin();
  ShowPanel(&MenuUI::winUI);
  if (animator) animator->SetBool(AnimatorStates::dance, true);
  SetStatusText("");
  moveSpeed = 0;
  SpawnEffect(&FXController::winCoins);
}

void Player::SetLose() {
  if (!Deciding("loss", *this)) return;
  if (animator) animator->SetBool(AnimatorStates::lose, true);
  HideMeter(slider);
  LevelController::Instance->SetLose();
  ShowPanel(&MenuUI::loseUI);
  SetStatusText("");
  moveSpeed = 0;
}
