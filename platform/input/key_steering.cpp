// KeySteering: from key and stick state to pointer calls.
#include "platform/input/key_steering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/pointer.h"
#include "platform/input/ui_event_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace {

// A press here would not click a button.
bool FreeOfButtons(Vec2 pixels) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return false;
  const SceneObject* hit = engine->System<UiEventSystem>().ElementAt(pixels);
  // The hit may be a label inside a button, so its ancestors are checked too. With no hit the loop
  // does not run and the spot counts as free.
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (t->object().GetComponent<Button>()) return false;
  }
  return true;
}

}  // namespace

void KeySteering::SetStick(float x) {
  // A NaN would pass both the dead zone test and the clamp, and then spoil the finger's position.
  if (!std::isfinite(x)) x = 0;
  stick_ = std::fabs(x) < kStickDeadZone ? 0 : std::clamp(x, -1.0f, 1.0f);
}

float KeySteering::Direction() const {
  const float keys = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  // The right key with the stick at 0.5 gives 1.5, clamped to 1; both keys together cancel out and
  // leave the stick.
  return std::clamp(keys + stick_, -1.0f, 1.0f);
}

void KeySteering::Frame(float seconds) {
  const float direction = Direction();
  if (direction == 0 || busy_) {
    if (held_) Cancel();
    return;
  }
  if (!held_) {
    const Vec2 screen = Canvas::ScreenSize();
    finger_ = {screen.x * 0.5f, screen.y * 0.5f};
    // held_ stays false here, so the press is tried again on the next frame.
    if (!FreeOfButtons(finger_)) return;
    Pointer::Press(finger_);
    held_ = true;
  }
  // At scale 1, a full push for 0.02 seconds moves the finger 12 pixels.
  finger_.x += direction * kCanvasUnitsPerSecond * Canvas::Scale() * seconds;
  Pointer::MoveTo(finger_);
}

void KeySteering::Cancel() {
  if (!held_) return;
  held_ = false;
  Pointer::Release();
}
