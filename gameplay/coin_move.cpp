// CoinMove: finding the counter and the flight.
#include "gameplay/coin_move.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr float kDepth = 5;
// Share of the remaining way per second: a frame of 0.02 s covers a tenth of it, so the coin slows
// down as it gets closer.
constexpr float kFlightRate = 5;

// Where an object is on the screen, in pixels: a UI element by its rectangle, anything else by
// its position read as pixels.
Vec3 ScreenPointOf(const SceneObject& o) {
  if (const auto* rect = o.GetComponent<RectTransform>()) {
    const Vec2 pixels = Canvas::CanvasToScreen(rect->WorldRect().center());
    return {pixels.x, pixels.y, 0};
  }
  return o.transform().position();
}
}  // namespace

void CoinMove::OnCreated() {
  // Looked up just once; a later SetUICoordTo3D refreshes the counter but not this target.
  _targetTransform = Engine::Current().FindWithTag(_targetTag);
  SetUICoordTo3D();
}

void CoinMove::SetUICoordTo3D() {
  SceneObject* counter = Engine::Current().FindWithTag("CoinUI");
  _coinUITransform = counter;
  const Camera* camera = Camera::Main();
  if (!counter || !camera) {
    Log::Warning("no coin counter or camera to fly to: the coin stays", Describe());
    _targetPosition = transform().position();
    return;
  }
  _coinPoint = ScreenPointOf(*counter) + Vec3{0, 0, kDepth};
  // A fixed world point: when the camera moves on, it goes out of date until SetUICoordTo3D runs
  // again.
  _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
}

void CoinMove::OnFrame() {
  SceneObject* target = _targetTransform.Get();
  // The flight to the counter also depends on the target object.
  if (!target) return;
  Transform& t = transform();
  const float dt = Time::Delta();
  const Vec3 towardsTarget = target->transform().position() - t.position();
  if (towardsTarget.LengthSquared() < _distance * _distance) {
    // The cap keeps a long frame from overshooting: at rate 5, 0.3 s would give 1.5 times the way.
    t.SetPosition(t.position() + towardsTarget * std::min(1.0f, dt * _moveSpeed));
  }
  // Starts from the position the pull has just written, so near the target both moves act in one
  // frame.
  t.SetPosition(t.position() + (_targetPosition - t.position()) * std::min(1.0f, dt * kFlightRate));
  // The test is strict, so with a _distance of 0 the coin never hides here.
  if ((_targetPosition - t.position()).LengthSquared() < _distance * _distance) object().SetActive(false);
}

void CoinMove::OnTriggerContact(Collider& other) {
  if (other.object().CompareTag(_targetTag)) Engine::Current().Destroy(object());
}
