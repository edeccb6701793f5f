// InputSystem: turns the pointer callbacks of one screen-covering UI element into the game's
// touch events: a touch, a release, a swipe with its direction, and a drag with the pointer's
// movement in pixels. The runner steers with the drag event.
#pragma once

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/input/pointer_handlers.h"
#include "platform/math/vec.h"

class InputSystem : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  enum class SwipeDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

  // The first one created while none is registered; cleared when that one goes.
  static InputSystem* Instance;

  Event<> OnTouch;
  Event<> OnRelease;
  Event<SwipeDirection> OnSwipe;
  Event<Vec2> OnDragAction;
  Ref<Camera> _mainCamera;          // converts screen points to world points; set by the runner
  Vec3 _startTouchPosition;         // world point of the last press
  Vec3 _endTouchPosition;           // world point of the last release

  void OnPointerDown(const PointerEvent& eventData) override;
  void OnPointerUp(const PointerEvent& eventData) override;
  void OnDrag(const PointerEvent& eventData) override;

  // Classifies the last press-to-release movement and raises OnSwipe at most once.
  void Swipe();

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "InputSystem"; }

 private:
  void GetSwipePoints(Vec3& point);
};
