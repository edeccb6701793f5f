// InputSystem: touch events and the swipe classification.
#include "gameplay/input_system.h"

#include <cmath>

#include "platform/input/pointer.h"
#include "platform/log/log.h"

// Passes presses, releases and drags on as events and derives swipes from two stored world points.
// A press records the start, a release records the end and then classifies the movement between
// them. Both conversions go through _mainCamera, so it has to be set before the first press.
InputSystem* InputSystem::Instance = nullptr;

void InputSystem::OnCreated() {
  if (!Instance) Instance = this;
}

void InputSystem::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void InputSystem::OnPointerDown(const PointerEvent& /*eventData*/) {
  OnTouch.Raise();
  GetSwipePoints(_startTouchPosition);
}

void InputSystem::OnPointerUp(const PointerEvent& /*eventData*/) {
  OnRelease.Raise();
  GetSwipePoints(_endTouchPosition);
  Swipe();
}

void InputSystem::OnDrag(const PointerEvent& eventData) { OnDragAction.Raise(eventData.delta); }

void InputSystem::GetSwipePoints(Vec3& point) {
  Camera* camera = _mainCamera.Get();
  if (!camera) {
    // Without a camera the point keeps its last value: the swipe test then sees no movement.
    Log::Warning("no camera to convert the pointer position; assign _mainCamera before the first press", Describe());
    return;
  }
  const Vec2 screen = Pointer::Position();
  // The near plane gives both points the same depth. Distances there can be tiny, which does no
  // harm because Swipe compares only signs and proportions.
  point = camera->ScreenToWorldPoint(Vec3{screen.x, screen.y, camera->nearClipPlane});
}

void InputSystem::Swipe() {
  const float dx = _endTouchPosition.x - _startTouchPosition.x;
  const float dy = _endTouchPosition.y - _startTouchPosition.y;
  // The longer axis decides: a movement of (0.3, -0.1) is Right, (0.1, -0.3) is Down. Equal
  // lengths, including a tap without movement, raise nothing.
  if (dx > 0 && std::fabs(dx) > std::fabs(dy)) {
    OnSwipe.Raise(SwipeDirection::Right);
  } else if (dx < 0 && std::fabs(dx) > std::fabs(dy)) {
    OnSwipe.Raise(SwipeDirection::Left);
  } else if (dy > 0 && std::fabs(dx) < std::fabs(dy)) {
    OnSwipe.Raise(SwipeDirection::Up);
  } else if (dy < 0 && std::fabs(dx) < std::fabs(dy)) {
    OnSwipe.Raise(SwipeDirection::Down);
  }
}
