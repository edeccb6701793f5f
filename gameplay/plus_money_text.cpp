// PlusMoneyText: the pop and the rise.
#include "gameplay/plus_money_text.h"

#include <string>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "util/extensions.h"

void PlusMoneyText::OnEnabled() { multiply = 2; }

// Hiding stops the routines: a later Play must be able to start a new pop.
void PlusMoneyText::OnDisabled() { popRoutine = {}; }

void PlusMoneyText::Play(bool gate) {
  // Activation comes first because OnEnabled resets the count to 2: money on a hidden text then
  // shows 4, and a gate's 20 is not overwritten.
  Extensions::SetActive(object());
  multiply = gate ? 20 : multiply + 2;
  PopText(std::string("+").append(std::to_string(multiply)).append(" $"));
}

void PlusMoneyText::PlayCost(int32_t amount) {
  Extensions::SetActive(object());
  PopText(std::string("-").append(std::to_string(amount)).append(" $"));
}

void PlusMoneyText::PopText(std::string shown) {
  if (TextLabel* label = text.Get()) {
    label->text = std::move(shown);
    label->color = startCol;
  }
  Transform& t = transform();
  const Vec3 scale = t.localScale();
  // A call in mid-punch can find the scale stretched, so x and y are brought back within
  // 0..endScale.
  t.SetLocalScale({math::Clamp(scale.x, 0, endScale.x), math::Clamp(scale.y, 0, endScale.y), scale.z});
  t.SetLocalPosition(startPos);
  // While the handle is set, a further call only changes the label and resets the pose; no second
  // punch starts.
  if (!popRoutine) popRoutine = StartRoutine(Pop());
}

Routine PlusMoneyText::Pop() {
  // The rise waits for the punch to complete, not for the 0.2 s below.
  Tween::PunchScale(transform(), endScale, 1.0f, 7, 1.0f).OnComplete([this] {
    if (isActiveAndEnabled()) StartRoutine(Rise());
  });
  co_await WaitSeconds(0.2);
}

Routine PlusMoneyText::Rise() {
  float t = 0;
  while (t < 1) {
    const float k = curve.Evaluate(t);
    // The target is one unit away, so k is the distance risen: 0.25 gives a quarter unit, and
    // above 1 it stops there.
    transform().SetLocalPosition(Vec3::MoveTowards(startPos, startPos + Vec3{0, 1, 0}, k));
    if (TextLabel* label = text.Get()) label->color = Color::Lerp(startCol, fadeCol, math::Clamp01(k));
    co_await NextFrame{};
    t += Time::Delta();
  }
  // The loop ends without evaluating the curve at 1, so the final colour is set here.
  if (TextLabel* label = text.Get()) label->color = fadeCol;
  popRoutine = {};
  Extensions::SetInactive(object());
}
