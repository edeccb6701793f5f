// Tutorial_HoldToMove: one press, slide and release per period, as a chain of five links.
#include "ui/tutorial_hold_to_move.h"

#include "util/coroutine_template.h"

namespace Quorix::UI {

// Repeats a hand animation made of five linked steps: press, slide to one side, slide across,
// slide back, release. Play shows the hint and sets the period; StartCycle builds a fresh chain
// each time.
void Tutorial_HoldToMove::Play() {
  TutorialItem::Play();
  // With the defaults the period is 0.5 + 2 + 0.5 = 3 seconds. The chain takes 2.5 of them,
  // leaving the hand at rest for the interval.
  const float period = interval + 2 * moveTime + 2 * pressTime;
  CoroutineTemplate::RepeatCoroutine(*this, period, [this](int) { StartCycle(); });
}

void Tutorial_HoldToMove::StartCycle() {
  RectTransform* rect = hand.Get();
  if (!rect) return;
  CoroutineTemplate::Settings eased;
  eased.curve = CoroutineTemplate::EaseInOutCurve();
  // The steps run over later frames, so they hold this reference and check it each time instead of
  // keeping the raw pointer.
  const Ref<RectTransform> h = hand;
  auto pivotX = [h](float p) {
    if (RectTransform* r = h.Get()) r->pivot = {p, 0.5f};
  };
  const auto press = CoroutineTemplate::ScaleTo(*this, true, rect->transform(), Vec3{0.8f, 0.8f, 0.8f}, pressTime,
                                                CoroutineTemplate::Axis::ALL);
  // Half the distance in half of moveTime, so the average speed matches the slide across.
  const auto toSide = CoroutineTemplate::LerpCoroutine(*this, false, moveTime * 0.5f, 0.5f, 0.0f, pivotX, {}, eased);
  const auto across = CoroutineTemplate::LerpCoroutine(*this, false, moveTime, 0.0f, 1.0f, pivotX, {}, eased);
  const auto back = CoroutineTemplate::LerpCoroutine(*this, false, moveTime * 0.5f, 1.0f, 0.5f, pivotX, {}, eased);
  const auto release = CoroutineTemplate::LerpCoroutine(
      *this, false, pressTime, Vec3{0.8f, 0.8f, 0.8f}, Vec3{1, 1, 1},
      [h](Vec3 s) {
        if (RectTransform* r = h.Get()) r->transform().SetLocalScale(s);
      });
  press->Then(toSide)->Then(across)->Then(back)->Then(release);
}

}  // namespace Quorix::UI
