// Tutorial_Swipe: two half-swipes per period.
#include "ui/tutorial_swipe.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "util/coroutine_template.h"
#include "util/extensions.h"

namespace Quorix::UI {

// Repeats a swipe made of two chained halves, each moving the hand away from the centre while it
// fades. Play shows the hint and starts the repeat; its period equals the two halves together, so
// they fill it without a pause.
void Tutorial_Swipe::Play() {
  TutorialItem::Play();
  CoroutineTemplate::RepeatCoroutine(*this, moveTime, [this](int) { StartSwipe(); });
}

void Tutorial_Swipe::StartSwipe() {
  if (!hand) return;
  CoroutineTemplate::Settings eased;
  eased.curve = CoroutineTemplate::EaseInOutCurve();
  const Ref<Image> h = hand;
  // Pivot x and alpha of the hand at one moment of a half-swipe.
  auto place = [h](float pivotX, float alpha) {
    Image* image = h.Get();
    if (!image) return;
    if (auto* rect = image->object().GetComponent<RectTransform>()) rect->pivot = {pivotX, 0.5f};
    image->color = Extensions::WithAlpha(image->color, alpha);
  };
  // Here p runs from 1 down to 0, taking the pivot from 0.5 to 0 and alpha from 1 to 0.
  const auto first = CoroutineTemplate::LerpCoroutine(
      *this, true, moveTime * 0.5f, 1.0f, 0.0f, [place](float p) { place(p * 0.5f, p); }, {}, eased);
  // Here p rises from 0 to 1, so the pivot goes from 0.5 to 1 and alpha is 1 - p.
  const auto second = CoroutineTemplate::LerpCoroutine(
      *this, false, moveTime * 0.5f, 0.0f, 1.0f, [place](float p) { place(0.5f + p * 0.5f, 1 - p); }, {}, eased);
  first->Then(second);
}

}  // namespace Quorix::UI
