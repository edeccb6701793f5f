// Pointer dispatch: the topmost element that takes the pointer, bubbling to handlers, drags,
// releases and clicks, all driven through the Pointer calls a window or a bot makes.
#include "platform/input/ui_event_system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives pointer and focus input through the static Pointer calls and checks who hears it. Those
// calls are queued; Step runs a frame, which hands them in order to the element under the pointer
// or to the focused button. In the pointer tests, probes append what they hear to the global list
// below, and Events empties it for comparison, so the order of events is checked as well as their
// content. The focus tests compare the names that button callbacks push into a local list. The
// screen size is static too, so both fixtures set it before each test.
std::vector<std::string> g_events;

std::string Text(Vec2 v) {
  std::ostringstream out;
  out << v.x << "," << v.y;
  return out.str();
}

// Records each event under its object's name, which shows where bubbling ended. Presses and
// releases carry a position, as in "pad.down@100,100"; drags carry the movement without an "@", as
// in "pad.drag30,-5".
class Probe : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  void OnPointerDown(const PointerEvent& e) override {
    g_events.push_back(object().name() + ".down@" + Text(e.position));
  }
  void OnPointerUp(const PointerEvent& e) override { g_events.push_back(object().name() + ".up@" + Text(e.position)); }
  void OnDrag(const PointerEvent& e) override { g_events.push_back(object().name() + ".drag" + Text(e.delta)); }
};

class UiEventSystemTest : public EngineFixture {
 protected:
  // The event list and the screen size outlive a single test, so both are reset here. At the
  // reference resolution screen pixels and canvas units coincide, which lets tests tap at the
  // coordinates they gave their elements.
  UiEventSystemTest() {
    g_events.clear();
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
  }

  SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
    SceneObject& o = Create(name);
    o.AddComponentWith<Canvas>([&](Canvas& c) { c.sortOrder = sortOrder; });
    return o;
  }
  // An element with its lower-left corner at `corner` (canvas units) and an image.
  SceneObject& Element(const std::string& name, Transform& parent, Vec2 corner, Vec2 size, bool probe = true) {
    SceneObject& o = Create(name, true, &parent);
    o.AddComponentWith<RectTransform>([&](RectTransform& r) {
      // With both anchors on the parent's lower-left corner nothing stretches, so sizeDelta is the
      // full size and anchoredPosition places the corner set by the pivot.
      r.anchorMin = r.anchorMax = {0, 0};
      r.pivot = {0, 0};
      r.anchoredPosition = corner;
      r.sizeDelta = size;
    });
    o.AddComponent<Image>();
    // Without a probe the element still has an image that can take the pointer, but no handler of
    // its own.
    if (probe) o.AddComponent<Probe>();
    return o;
  }
  // Takes the list and leaves it empty, so each call returns what happened since the previous one.
  std::vector<std::string> Events() { return std::exchange(g_events, {}); }
  // Press and release go through in one frame. Only the first event is returned, normally the
  // press; the release is dropped with the rest, so a later Events call does not see it. An empty
  // string means that no probe heard anything.
  std::string Tap(Vec2 at) {
    Pointer::Press(at);
    Pointer::Release();
    Step();
    auto events = Events();
    return events.empty() ? "" : events.front();
  }
};

using Lines = std::vector<std::string>;

TEST_F(UiEventSystemTest, AWorldCanvasNeverTakesThePointer) {
  SceneObject& screen = MakeCanvas("screen");
  Element("under", screen.transform(), {0, 0}, {720, 1280});
  // The higher sort order would put the sign over the screen canvas if world canvases took part.
  SceneObject& sign = MakeCanvas("sign", /*sortOrder=*/10);
  sign.GetComponent<Canvas>()->worldSpace = true;
  Element("sign element", sign.transform(), {0, 0}, {720, 1280});
  EXPECT_EQ(Tap({100, 100}), "under.down@100,100");
}

TEST_F(UiEventSystemTest, TopmostIsTheLastDrawnElementOfTheHighestCanvas) {
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& back = Element("back", canvas.transform(), {0, 0}, {400, 400});
  Element("front", canvas.transform(), {200, 200}, {400, 400});
  Element("child", back.transform(), {50, 50}, {100, 100});
  // Both elements contain this point: back spans 0 to 400 and front 200 to 600 on each axis.
  EXPECT_EQ(Tap({300, 300}), "front.down@300,300") << "a later sibling is over an earlier one";
  EXPECT_EQ(Tap({100, 100}), "child.down@100,100") << "a child is over its parent";
  // Inside back but short of child, which starts at 50.
  EXPECT_EQ(Tap({20, 20}), "back.down@20,20");
  EXPECT_EQ(Tap({700, 1200}), "") << "nothing there";

  SceneObject& overlay = MakeCanvas("overlay", 5);
  Element("popup", overlay.transform(), {0, 0}, {720, 1280});
  SceneObject& later = MakeCanvas("later");  // same order as "canvas", made later: over it
  Element("banner", later.transform(), {0, 0}, {720, 100});
  EXPECT_EQ(Tap({300, 300}), "popup.down@300,300") << "a higher sort order is over an earlier-made canvas";
  overlay.SetActive(false);
  EXPECT_EQ(Tap({50, 50}), "banner.down@50,50");
  later.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Tap({20, 20}), "back.down@20,20") << "a disabled canvas takes nothing";
}

TEST_F(UiEventSystemTest, OnlyRaycastTargetsInVisibleBlockingGroupsTakeThePointer) {
  SceneObject& canvas = MakeCanvas("canvas");
  Element("under", canvas.transform(), {0, 0}, {720, 1280});
  SceneObject& decor = Element("decor", canvas.transform(), {0, 0}, {720, 1280});
  // The decor keeps its probe and is drawn over "under", so it would show up in the result if it
  // still took the press.
  decor.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Tap({10, 10}), "under.down@10,10");

  SceneObject& label = Create("label", true, &canvas.transform());
  label.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  TextLabel& text = label.AddComponent<TextLabel>();
  label.AddComponent<Probe>();
  EXPECT_EQ(Tap({10, 10}), "under.down@10,10") << "labels do not take the pointer by default";
  text.raycastTarget = true;
  EXPECT_EQ(Tap({10, 10}), "label.down@10,10");
  // The label now takes presses and fills the canvas, so left active it would catch the taps below
  // that must fall through to "under".
  label.SetActive(false);

  SceneObject& panel = Create("panel", true, &canvas.transform());
  PanelGroup& group = panel.AddComponent<PanelGroup>();
  Element("button", panel.transform(), {0, 0}, {100, 100});
  EXPECT_EQ(Tap({10, 10}), "button.down@10,10");
  group.alpha = 0;
  EXPECT_EQ(Tap({10, 10}), "under.down@10,10") << "an invisible panel takes nothing";
  // Visible again, so the next result can only come from blocksRaycasts.
  group.alpha = 0.5f;
  group.blocksRaycasts = false;
  EXPECT_EQ(Tap({10, 10}), "under.down@10,10");
  // blocksRaycasts is still false here; disabling the group makes its settings stop counting.
  group.SetEnabled(false);
  EXPECT_EQ(Tap({10, 10}), "button.down@10,10") << "a disabled group has no say";
}

TEST_F(UiEventSystemTest, HandlersAreFoundOnTheNearestAncestor) {
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& card = Element("card", canvas.transform(), {0, 0}, {300, 300});
  Element("icon", card.transform(), {10, 10}, {50, 50}, false);
  // The icon is topmost and takes the press, but has no handler, so the event climbs to its
  // parent.
  EXPECT_EQ(Tap({20, 20}), "card.down@20,20");
  // An element without handlers still blocks what lies under it.
  SceneObject& sheet = Element("sheet", canvas.transform(), {0, 0}, {720, 1280}, false);
  EXPECT_EQ(Tap({20, 20}), "");
  sheet.SetActive(false);
}

TEST_F(UiEventSystemTest, DragsCarryTheMovementSinceThePreviousDrag) {
  SceneObject& canvas = MakeCanvas("canvas");
  Element("pad", canvas.transform(), {0, 0}, {720, 1280});
  Pointer::Press({100, 100});
  Step();
  EXPECT_TRUE(Pointer::IsHeld());
  Pointer::MoveTo({110, 100});
  Pointer::MoveTo({130, 95});  // the same frame: one drag
  Step();
  Pointer::MoveTo({120, 105});
  Step();
  Step();  // resting: no drag
  Pointer::MoveTo({140, 105});
  Pointer::MoveTo({120, 105});  // back where it was: no drag
  Step();
  // The moves of one frame merge into the distance from the last reported point: 100,100 to 130,95
  // gives 30,-5, and on to 120,105 gives -10,10.
  EXPECT_EQ(Events(), (Lines{"pad.down@100,100", "pad.drag30,-5", "pad.drag-10,10"}));
  EXPECT_EQ(Pointer::Position(), (Vec2{120, 105}));

  // Outside the pad the drag still goes to it, and so does the release.
  Pointer::MoveTo({900, 2000});
  Pointer::Release();
  Step();
  // Measured from the last position 120,105: 900 - 120 = 780 and 2000 - 105 = 1895. The release
  // follows the drag, since the move was queued first.
  EXPECT_EQ(Events(), (Lines{"pad.drag780,1895", "pad.up@900,2000"}));
  EXPECT_FALSE(Pointer::IsHeld());
  Pointer::MoveTo({10, 10});
  Step();
  EXPECT_TRUE(Events().empty()) << "moving without a press is no drag";
}

TEST_F(UiEventSystemTest, CallsWithinOneFrameKeepTheirOrder) {
  SceneObject& canvas = MakeCanvas("canvas");
  Element("pad", canvas.transform(), {0, 0}, {720, 1280});
  Pointer::Press({10, 10});
  Pointer::MoveTo({20, 10});
  Pointer::Release();
  Pointer::Press({50, 50});
  Step();
  // Moves merge only up to the next press or release. The pending move is delivered as a drag
  // before the release, and the second press starts a new hold that outlasts the frame.
  EXPECT_EQ(Events(), (Lines{"pad.down@10,10", "pad.drag10,0", "pad.up@20,10", "pad.down@50,50"}));
  EXPECT_TRUE(Pointer::IsHeld());
}

TEST_F(UiEventSystemTest, HeldStateChangesInTheInputPhase) {
  struct Watch : Component {
    std::vector<bool> held;
    // Samples the held state during the frame's own update, which shows whether queued input has
    // been applied by then.
    void OnFrame() override { held.push_back(Pointer::IsHeld()); }
  };
  Watch& watch = Create("watch").AddComponent<Watch>();
  Step();
  Pointer::Press({1, 1});
  EXPECT_FALSE(Pointer::IsHeld()) << "queued until the next frame";
  Step();
  Step();
  Pointer::Release();
  Step();
  // One entry per step: before the press, the frame of the press, a frame at rest and the frame of
  // the release. Each change is visible in the frame that handles it, so input is applied before
  // OnFrame runs.
  EXPECT_EQ(watch.held, (std::vector<bool>{false, true, true, false}));
}

TEST_F(UiEventSystemTest, ButtonsClickWhenReleasedOverThemselves) {
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& panel = Create("panel", true, &canvas.transform());
  PanelGroup& group = panel.AddComponent<PanelGroup>();
  SceneObject& ok = Element("ok", panel.transform(), {0, 0}, {200, 100}, false);
  Button& button = ok.AddComponent<Button>();
  Element("label", ok.transform(), {0, 0}, {200, 100}, false);  // the label on top takes the press
  // Spans 400 to 600 across, so 450,50 is on this button and 50,50 is on the first.
  Element("other", canvas.transform(), {400, 0}, {200, 100}, false).AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });

  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  Pointer::Press({50, 50});
  Pointer::MoveTo({450, 50});  // released over another button
  Pointer::Release();
  Step();
  EXPECT_EQ(clicks, 1);
  Pointer::Press({450, 50});
  Pointer::MoveTo({50, 50});  // pressed elsewhere, released here
  Pointer::Release();
  Step();
  EXPECT_EQ(clicks, 1);
  // The group sits on the panel, the button's parent, so the setting has to reach the button from
  // above.
  group.interactable = false;
  Tap({50, 50});
  EXPECT_EQ(clicks, 1) << "a non-interactable group";
  // Restored so that the next check depends on the button's own flag alone.
  group.interactable = true;
  button.interactable = false;
  Tap({50, 50});
  EXPECT_EQ(clicks, 1) << "a non-interactable button";
  button.interactable = true;
  Pointer::Press({50, 50});
  Pointer::MoveTo({60, 40});
  Pointer::Release();
  Step();
  EXPECT_EQ(clicks, 2) << "a press that moved but ends on the button clicks";
}

TEST_F(UiEventSystemTest, LetterboxedScreensMapPixelsToTheCanvas) {
  SceneObject& canvas = MakeCanvas("canvas");
  Element("corner", canvas.transform(), {0, 0}, {100, 100});
  Canvas::SetScreenSize({1440, 1280});  // twice as wide: the canvas sits in the middle
  EXPECT_EQ(Tap({10, 10}), "") << "the bar left of the canvas";
  // The 720 wide canvas leaves (1440 - 720) / 2 = 360 pixels on each side, so pixel 400 is canvas
  // unit 40, inside the corner element. Pixel 10 above falls in the bar.
  EXPECT_EQ(Tap({400, 50}), "corner.down@400,50");
  // The size belongs to the class and not to an engine, so it is put back for whatever runs next.
  Canvas::SetScreenSize(Canvas::kReferenceResolution);
}

// A screen taller than the design: the canvas gets the extra height, so an element anchored to
// the top sits at the screen's top edge and one anchored to the bottom at its bottom edge.
TEST_F(UiEventSystemTest, OnATallerScreenTheInterfaceKeepsToTheTopAndBottomEdges) {
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& top = Element("top", canvas.transform(), {0, -50}, {100, 100});
  SceneObject& bottom = Element("bottom", canvas.transform(), {0, 50}, {100, 100});
  // Replaces the lower-left anchors that Element set: both elements are centred across, one hangs
  // from the top edge and the other stands on the bottom edge.
  for (auto [element, y] : {std::pair{&top, 1.0f}, std::pair{&bottom, 0.0f}}) {
    RectTransform* r = element->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, y};
    r->pivot = {0.5f, 0.5f};
  }
  Canvas::SetScreenSize({720, 1560});
  // The canvas grows to 1560 high, so a centre 50 below its top is at 1510. The element then spans
  // 1460 to 1560, which is why the tap at 1540 hits it.
  EXPECT_NEAR(Canvas::CanvasToScreen(top.GetComponent<RectTransform>()->WorldRect().center()).y, 1510, 0.5);
  EXPECT_NEAR(Canvas::CanvasToScreen(bottom.GetComponent<RectTransform>()->WorldRect().center()).y, 50, 0.5);
  EXPECT_EQ(Tap({360, 1540}), "top.down@360,1540") << "the top element at the top edge";
  EXPECT_EQ(Tap({360, 20}), "bottom.down@360,20");
  Canvas::SetScreenSize(Canvas::kReferenceResolution);
}

TEST_F(UiEventSystemTest, NonFinitePositionsAreRefused) {
  Pointer::Press({NAN, 3});
  Step();
  // One bad coordinate is enough to refuse the whole press, although y is finite.
  EXPECT_FALSE(Pointer::IsHeld());
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not a finite number"));
}

}  // namespace

namespace {

// Focus: Submit clicks the topmost clickable button, or the one the focus was moved to.
class UiFocusTest : public EngineFixture {
 protected:
  UiFocusTest() { Canvas::SetScreenSize(Canvas::kReferenceResolution); }

  // Buttons made under the same parent get the same rectangle, so they differ in drawing order and
  // not in place. The callback keeps a reference to the list, which must therefore outlive every
  // click; the name is copied.
  Button& MakeButton(const std::string& name, Transform& parent, std::vector<std::string>& clicks) {
    SceneObject& o = Create(name, true, &parent);
    o.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {100, 100}; });
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    b.onClick.Add([&clicks, name] { clicks.push_back(name); });
    return b;
  }
};

TEST_F(UiFocusTest, SubmitClicksTheTopmostButtonAndFollowsTheMovedFocus) {
  std::vector<std::string> clicks;
  SceneObject& low = Create("Low");
  low.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 0; });
  SceneObject& high = Create("High");
  high.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 5; });
  MakeButton("under", low.transform(), clicks);
  MakeButton("first", high.transform(), clicks);
  Button& last = MakeButton("last", high.transform(), clicks);

  // No focus has been moved yet, so Submit falls back to the topmost clickable button.
  Pointer::Submit();
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"last"}) << "the last drawn of the topmost canvas";

  // The focus runs from the topmost button down: last, first, under. One step from last gives
  // first, another gives under, and two steps back return to last. All of it is queued in one
  // frame, so each Submit must use the focus as the calls before it left it.
  Pointer::FocusNext();
  Pointer::Submit();
  Pointer::FocusNext();
  Pointer::Submit();
  Pointer::FocusPrevious();
  Pointer::FocusPrevious();
  Pointer::Submit();
  Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"last", "first", "under", "last"}));

  // A focused button that can no longer be clicked gives the focus back to the topmost one.
  clicks.clear();
  Pointer::FocusNext();
  Step();
  last.interactable = false;
  Pointer::Submit();
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"first"});
}

TEST_F(UiFocusTest, TheFocusShowsAfterAFocusKeyUntilThePointerPressesAgain) {
  std::vector<std::string> clicks;
  SceneObject& canvas = Create("Canvas");
  canvas.AddComponent<Canvas>();
  MakeButton("only", canvas.transform(), clicks);
  const UiEventSystem& events = engine->System<UiEventSystem>();
  EXPECT_FALSE(events.focusShown());
  Pointer::FocusNext();
  Step();
  EXPECT_TRUE(events.focusShown());
  // This press hides the focus mark without clicking the button: the list at the end holds just
  // the one click from Submit.
  Pointer::Press({10, 10});
  Pointer::Release();
  Step();
  EXPECT_FALSE(events.focusShown());
  // Submit counts as a focus key as well: it brings the mark back and clicks in the same frame.
  Pointer::Submit();
  Step();
  EXPECT_TRUE(events.focusShown());
  EXPECT_EQ(clicks, std::vector<std::string>{"only"});
}

TEST_F(UiFocusTest, AnOpenPanelsButtonComesBeforeCornerButtonsDrawnOverIt) {
  std::vector<std::string> clicks;
  SceneObject& overlay = Create("Overlay");
  overlay.AddComponent<Canvas>();
  SceneObject& panel = Create("Panel", true, &overlay.transform());
  panel.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  PanelGroup& group = panel.AddComponent<PanelGroup>();
  MakeButton("continue", panel.transform(), clicks);
  MakeButton("corner", overlay.transform(), clicks);  // drawn over the panel

  // By drawing order alone the corner button would win. The button inside the visible panel group
  // is chosen first, and the corner button gets its turn once the group is invisible.
  Pointer::Submit();
  Step();
  group.alpha = 0;  // the panel closed: its button cannot be clicked
  Pointer::Submit();
  Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"continue", "corner"}));

  // A higher canvas (the pause screen) comes first whatever lies below it.
  group.alpha = 1;
  SceneObject& pause = Create("Pause");
  // The panel is visible again, so its button would win on its own canvas; the sort order of 100
  // has to outrank that preference.
  pause.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 100; });
  MakeButton("resume", pause.transform(), clicks);
  Pointer::Submit();
  Step();
  EXPECT_EQ(clicks.back(), "resume");
}

TEST_F(UiFocusTest, SubmitWithoutAClickableButtonDoesNothing) {
  std::vector<std::string> clicks;
  SceneObject& canvas = Create("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& group = Create("Hidden", true, &canvas.transform());
  // The only button lies under an invisible group, which leaves nothing that can be clicked.
  group.AddComponentWith<PanelGroup>([](PanelGroup& g) { g.alpha = 0; });
  MakeButton("hidden", group.transform(), clicks);
  Pointer::Submit();
  Step();
  EXPECT_TRUE(clicks.empty());
  // The focus is null here and does not rest on the hidden button, so callers must allow for
  // having no focused button.
  EXPECT_EQ(engine->System<UiEventSystem>().FocusedButton(), nullptr);
}

}  // namespace
