// UiEventSystem: hit testing and the delivery of pointer events.
#include "platform/input/ui_event_system.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"

namespace {

// The last-drawn element of the subtree under `point` (canvas units) that takes the pointer.
SceneObject* HitTree(SceneObject& object, Vec2 point) {
  // Returning here skips the whole subtree, so children of a hidden object are not tested either.
  if (!object.activeInHierarchy() || GroupHidesFromPointer(object)) return nullptr;
  const auto& children = object.transform().children();
  // Children are tried before the object itself and from the last to the first, the reverse of
  // drawing order. The test comes before the decrement, so three children give 2, 1, 0 and none
  // gives no pass, without the unsigned index wrapping inside the loop.
  for (size_t i = children.size(); i-- > 0;) {
    if (SceneObject* hit = HitTree(children[i]->object(), point)) return hit;
  }
  if (TakesPointer(object) && object.GetComponent<RectTransform>()->WorldRect().Contains(point)) return &object;
  return nullptr;
}

// A nested canvas is already reached by walking down from the outer one. Listing it separately as
// well would visit its elements twice and repeat its buttons in the focus order.
bool UnderAnotherCanvas(const SceneObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->object().GetComponent<Canvas>()) return true;
  }
  return false;
}

template <class Handler, class Call>
void Deliver(SceneObject* target, Call call) {
  if (!target || !target->activeInHierarchy()) return;
  // A handler may change the component list while it runs. The count taken here leaves out
  // components added meanwhile, the second bound stops the loop if the list shrinks, and indexing
  // still works after the vector reallocates.
  const size_t count = target->components().size();
  for (size_t i = 0; i < count && i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    // Handlers are separate base classes beside Component, so only a dynamic cast can tell whether
    // this component implements one.
    if (auto* handler = dynamic_cast<Handler*>(c)) call(*handler);
  }
}

// The screen canvases, topmost first.
std::vector<Canvas*> CanvasesTopmostFirst() {
  std::vector<Canvas*> out;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return out;
  struct Entry {
    Canvas* canvas;
    size_t order;
  };
  std::vector<Entry> canvases;
  engine->ForEachScene([&canvases](const Scene& scene) {
    for (const auto& o : scene.objects()) {
      if (!o->activeInHierarchy()) continue;
      Canvas* canvas = o->GetComponent<Canvas>();
      // World canvases (signs, floating texts) are scenery: they never take the pointer.
      if (canvas && canvas->isActiveAndEnabled() && !canvas->worldSpace && !UnderAnotherCanvas(*o)) {
        // The second field is the canvas's place in the gathered list, kept because the sort below
        // needs it for ties.
        canvases.push_back(Entry{canvas, canvases.size()});
      }
    }
  });
  // std::sort does not keep the order of equal elements, so the place decides ties. Canvases
  // gathered with sort orders 0, 5, 5 come out as the third, the second, the first.
  std::sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder > b.canvas->sortOrder;
    return a.order > b.order;
  });
  for (const Entry& e : canvases) out.push_back(e.canvas);
  return out;
}

// The buttons of the subtree that a press could click, last drawn first.
void CollectClickable(SceneObject& object, std::vector<Button*>& out) {
  if (!object.activeInHierarchy() || GroupHidesFromPointer(object)) return;
  const auto& children = object.transform().children();
  for (size_t i = children.size(); i-- > 0;) CollectClickable(children[i]->object(), out);
  // Stricter than HitTree: a button in a group that is not interactable still stops the pointer
  // there, but is left out here because it cannot be clicked.
  if (!TakesPointer(object) || !GroupsInteractable(object)) return;
  for (Button* button : object.GetComponents<Button>()) {
    if (button->isActiveAndEnabled() && button->interactable) out.push_back(button);
  }
}

// The element lies in a panel: an enabled PanelGroup on it or above it.
bool UnderPanel(const SceneObject& element) {
  for (const Transform* t = &element.transform(); t; t = t->parent()) {
    const auto* group = t->object().GetComponent<PanelGroup>();
    if (group && group->isActiveAndEnabled()) return true;
  }
  return false;
}

// The clickable buttons of each canvas, topmost canvas first: one walk over the scenes serves
// both the flat list and the pick of the topmost canvas with a button.
std::vector<std::vector<Button*>> ClickableByCanvas() {
  std::vector<std::vector<Button*>> out;
  // emplace_back returns the new inner list, which the walk fills. A canvas without clickable
  // buttons leaves an empty list, which FocusedButton skips.
  for (Canvas* canvas : CanvasesTopmostFirst()) CollectClickable(canvas->object(), out.emplace_back());
  return out;
}

std::vector<Button*> Flattened(const std::vector<std::vector<Button*>>& byCanvas) {
  std::vector<Button*> out;
  for (const std::vector<Button*>& buttons : byCanvas) out.insert(out.end(), buttons.begin(), buttons.end());
  return out;
}

}  // namespace

SceneObject* UiEventSystem::ElementAt(Vec2 pixels) const {
  const Vec2 point = Canvas::ScreenToCanvas(pixels);
  for (Canvas* canvas : CanvasesTopmostFirst()) {
    if (SceneObject* hit = HitTree(canvas->object(), point)) return hit;
  }
  return nullptr;
}

std::vector<Button*> UiEventSystem::ClickableButtons() const { return Flattened(ClickableByCanvas()); }

Button* UiEventSystem::FocusedButton() const { return FocusedButton(ClickableByCanvas()); }

Button* UiEventSystem::FocusedButton(const std::vector<std::vector<Button*>>& clickableByCanvas) const {
  // A remembered button that cannot be clicked now is passed over but not forgotten, so it takes
  // the focus again once it is back in the lists.
  if (Button* focused = focused_.Get()) {
    for (const std::vector<Button*>& buttons : clickableByCanvas) {
      if (std::find(buttons.begin(), buttons.end(), focused) != buttons.end()) return focused;
    }
  }
  // The topmost canvas with a clickable button; on it, a button of an open panel comes before
  // the corner buttons drawn over the panels.
  for (const std::vector<Button*>& buttons : clickableByCanvas) {
    if (buttons.empty()) continue;
    for (Button* button : buttons) {
      // The list runs from the last drawn button to the first, so the first match is the panel
      // button drawn last.
      if (UnderPanel(button->object())) return button;
    }
    return buttons.front();
  }
  return nullptr;
}

void UiEventSystem::MoveFocus(int step) {
  const std::vector<std::vector<Button*>> byCanvas = ClickableByCanvas();
  const std::vector<Button*> buttons = Flattened(byCanvas);
  if (buttons.empty()) return;
  // The search succeeds: with at least one clickable button, FocusedButton returns one from these
  // same lists.
  const auto at = std::find(buttons.begin(), buttons.end(), FocusedButton(byCanvas));
  const int count = static_cast<int>(buttons.size());
  // The remainder of a negative number is negative in C++, hence the added count. With 3 buttons,
  // stepping back from 0 gives -1, then 2; stepping forward from 2 gives 3, then 0.
  const int index = ((static_cast<int>(at - buttons.begin()) + step) % count + count) % count;
  focused_.Reset(buttons[static_cast<size_t>(index)]);
}

TextInputField* UiEventSystem::TypingField() const {
  TextInputField* field = typing_.Get();
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

// Finds the nearest object, from the element upwards, with an enabled handler of this kind. Each
// kind is searched for separately, so one press may give its down to a child and its drags to a
// parent.
template <class Handler>
SceneObject* UiEventSystem::HandlerAbove(SceneObject* element) {
  for (Transform* t = element ? &element->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return &t->object();
    }
  }
  return nullptr;
}

// Stops at the nearest enabled Button even if its group is not interactable; PressAt and ReleaseAt
// test that themselves.
Button* UiEventSystem::ButtonAbove(SceneObject* element) {
  for (Transform* t = element ? &element->transform() : nullptr; t; t = t->parent()) {
    for (Button* button : t->object().GetComponents<Button>()) {
      if (button->isActiveAndEnabled()) return button;
    }
  }
  return nullptr;
}

void UiEventSystem::InputPhase() {
  // Calls made by the handlers themselves wait for the next frame.
  working_.clear();
  // Enqueue appends to queue_ while the loop below reads working_, so a handler that queues a call
  // cannot invalidate the iteration.
  working_.swap(queue_);
  for (const Queued& q : working_) {
    switch (q.kind) {
      case Kind::Press:
        if (held_) {
          position_ = q.position;  // a second press of a held pointer only moves it
          dragPending_ = true;
        } else {
          FlushDrag();
          PressAt(q.position);
        }
        break;
      case Kind::Move:
        position_ = q.position;
        // Only marks the movement. After a press at x = 10, moves to 15 and 22 become one drag of
        // 12 when FlushDrag runs.
        if (held_) dragPending_ = true;
        break;
      case Kind::Release:
        if (held_) ReleaseAt();
        break;
      case Kind::Submit:
        // Delivers the movement gathered so far before the click, to keep the order of the calls.
        FlushDrag();
        focusShown_ = true;
        if (Button* focused = FocusedButton()) focused->Click();
        break;
      case Kind::FocusNext:
        focusShown_ = true;
        MoveFocus(1);
        break;
      case Kind::FocusPrevious:
        focusShown_ = true;
        MoveFocus(-1);
        break;
      case Kind::Text:
        if (TextInputField* field = TypingField()) field->Type(q.text);
        break;
      case Kind::Backspace:
        if (TextInputField* field = TypingField()) field->Backspace();
        break;
    }
  }
  FlushDrag();
}

void UiEventSystem::PressAt(Vec2 pixels) {
  held_ = true;
  focusShown_ = false;  // the player is pointing again
  // All three start at the press, so the first drag is measured from here.
  position_ = pressPosition_ = lastDragPosition_ = pixels;
  SceneObject* hit = ElementAt(pixels);
  SceneObject* down = HandlerAbove<PointerDownHandler>(hit);
  upTarget_.Reset(HandlerAbove<PointerUpHandler>(hit));
  dragTarget_.Reset(HandlerAbove<DragHandler>(hit));
  Button* button = ButtonAbove(hit);
  typing_.Reset(nullptr);
  for (Transform* t = hit ? &hit->transform() : nullptr; t && !typing_; t = t->parent()) {
    if (auto* field = t->object().GetComponent<TextInputField>(); field && field->isActiveAndEnabled()) typing_.Reset(field);
  }
  // A button that is not interactable at the press is stored as null, so the release cannot click
  // it even if its group becomes interactable meanwhile.
  pressedButton_.Reset(button && GroupsInteractable(button->object()) ? button : nullptr);
  const PointerEvent event{position_, pressPosition_, {}};
  // Delivered last, when all targets of the press are stored, so changes the handler makes to the
  // UI do not affect which ones were chosen.
  Deliver<PointerDownHandler>(down, [&event](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiEventSystem::FlushDrag() {
  if (!dragPending_) return;
  dragPending_ = false;
  if (!held_) return;
  const Vec2 delta = position_ - lastDragPosition_;
  // Movement that ends where it began, such as 10 to 15 and back to 10 within a frame, gives no
  // drag.
  if (delta.x == 0 && delta.y == 0) return;
  lastDragPosition_ = position_;
  const PointerEvent event{position_, pressPosition_, delta};
  Deliver<DragHandler>(dragTarget_.Get(), [&event](DragHandler& h) { h.OnDrag(event); });
}

void UiEventSystem::ReleaseAt() {
  // Must come before held_ is cleared, as FlushDrag discards pending movement when the pointer is
  // not held.
  FlushDrag();
  held_ = false;
  const PointerEvent event{position_, pressPosition_, {}};
  SceneObject* up = upTarget_.Get();
  Button* pressed = pressedButton_.Get();
  upTarget_.Reset();
  dragTarget_.Reset();
  pressedButton_.Reset();
  Deliver<PointerUpHandler>(up, [&event](PointerUpHandler& h) { h.OnPointerUp(event); });
  // The hit test runs after the up handler, so a button which that handler hid or covered is not
  // clicked. Going through ButtonAbove lets a release over a label inside the button count.
  if (pressed && ButtonAbove(ElementAt(position_)) == pressed && GroupsInteractable(pressed->object())) {
    pressed->Click();
  }
}
