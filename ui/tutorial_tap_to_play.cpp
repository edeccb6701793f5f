// Tutorial_TapToPlay: the press of the hand and the flash of the circle, started together.
#include "ui/tutorial_tap_to_play.h"

#include "util/coroutine_template.h"
#include "util/extensions.h"

namespace Quorix::UI {

// Repeats a tap: the hand shrinks and grows back while the circle flashes. Play hides the circle
// and sets the period, and StartTap starts both animations, skipping a picture that is absent.
void Tutorial_TapToPlay::Play() {
  TutorialItem::Play();
  if (Image* c = circle.Get()) c->color = Extensions::WithAlpha(Color::White(), 0);
  CoroutineTemplate::RepeatCoroutine(*this, 2 * moveTime + interval, [this](int) { StartTap(); });
}

void Tutorial_TapToPlay::StartTap() {
  const Curve eased = CoroutineTemplate::EaseInOutCurve();
  if (RectTransform* h = hand.Get()) {
    const CoroutineTemplate::Settings pingPong(false, 0, true, false, 0, &eased);
    CoroutineTemplate::ScaleTo(*this, h->transform(), Vec3{0.9f, 0.9f, 0.9f}, moveTime, CoroutineTemplate::Axis::ALL,
                               {}, pingPong);
  }
  if (Image* c = circle.Get()) {
    // With moveTime 0.4 the flash waits 0.26 seconds and rises for 0.14, peaking at 0.4, just as
    // the hand is smallest.
    const CoroutineTemplate::Settings flash(false, moveTime * 0.65f, true, false, 0, &eased);
    CoroutineTemplate::ChangeAlpha(*this, moveTime * 0.35f, *c, 1, {}, flash);
  }
}

}  // namespace Quorix::UI
