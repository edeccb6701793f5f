// UiEventSystem: the engine system that hands pointer movements to the UI. In the input phase
// it works through the queued pointer calls in order:
// - a press finds the topmost element that takes the pointer and gives the pointer down to the
//   handler on it (or its nearest ancestor with one); that press's up, drag and click targets
//   are chosen at the same moment;
// - movements while held are gathered into one drag per frame (or per run of movements between
//   a press and a release), with the movement since the previous drag; no movement, no drag;
// - a release ends the drag, gives the pointer up to the press's handler, and clicks the
//   pressed Button when the pointer is released over the same Button.
// Topmost: canvases by sort order (higher first; equal orders, the later canvas first), and
// within a canvas the element drawn last (later siblings over earlier ones, children over their
// parent). Inactive elements, elements under a PanelGroup that does not block raycasts or is
// fully transparent, and elements without a raycast target take nothing. A Button under a
// PanelGroup that is not interactable takes the pointer but does not click.
//
// Focus, for the keyboard and game controllers: of the buttons that a press could click now,
// one has the focus. It is the one the player moved it to (MoveFocus), as long as that one can
// still be clicked, otherwise the topmost one: on the topmost canvas that has a clickable
// button, the last drawn button of an open panel (under a PanelGroup), or else its last drawn
// button (a corner button drawn over closed panels). Submit,
// queued with the pointer calls, clicks the focused button as a press and release over it would.
// The focus is shown (a frame around the button) from the first focus key until the next
// pointer press.
//
// Typing: a press on a TextInputField (or an element below one) gives that field the typing
// focus; a press anywhere else takes it away. Queued text and backspaces go to the focused field.
// A tap, when set, sees every call as it is queued (the run recorder listens there).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

class SceneObject;
class Button;
class TextInputField;

class UiEventSystem final : public EngineSystem {
 public:
  enum class Kind { Press, Move, Release, Submit, FocusNext, FocusPrevious, Text, Backspace };
  struct Queued {
    Kind kind;
    Vec2 position;
    std::string text;  // Text: what was typed
  };

  void Enqueue(Kind kind, Vec2 position, std::string text = {}) {
    queue_.push_back(Queued{kind, position, std::move(text)});
    if (tap) tap(queue_.back());
  }
  std::function<void(const Queued&)> tap;
  void InputPhase() override;
  bool RunsWhileHeld() const override { return true; }  // the ad overlay takes input then

  bool held() const { return held_; }
  Vec2 position() const { return position_; }

  // The topmost element under a screen point that takes the pointer; null when none.
  SceneObject* ElementAt(Vec2 pixels) const;

  // The buttons a press could click now, topmost first.
  std::vector<Button*> ClickableButtons() const;
  // The button that Submit clicks now; null when no button can be clicked.
  Button* FocusedButton() const;
  // Whether to draw the focus: the player is using keys or a game controller.
  bool focusShown() const { return focusShown_; }
  void ShowFocus(bool shown) { focusShown_ = shown; }
  // The text field that takes typing now; null when none has the focus.
  TextInputField* TypingField() const;

 private:
  void PressAt(Vec2 pixels);
  void ReleaseAt();
  void FlushDrag();
  void MoveFocus(int step);
  // FocusedButton over buttons already gathered per canvas, topmost canvas first.
  Button* FocusedButton(const std::vector<std::vector<Button*>>& clickableByCanvas) const;
  template <class Handler>
  static SceneObject* HandlerAbove(SceneObject* element);
  static Button* ButtonAbove(SceneObject* element);

  std::vector<Queued> queue_, working_;
  bool held_ = false;
  bool dragPending_ = false;
  bool focusShown_ = false;
  Vec2 position_;
  Vec2 pressPosition_;
  Vec2 lastDragPosition_;
  Ref<SceneObject> upTarget_, dragTarget_;
  Ref<Button> pressedButton_;
  Ref<Button> focused_;
  Ref<TextInputField> typing_;
};
