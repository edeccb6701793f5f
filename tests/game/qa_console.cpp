// QAConsole: the typed number is stored and started through the level cycle; the show button
// and the load button open and close the panel.
#include "game/qa_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"

namespace {

// Plays a tester's session on QAConsole with simulated taps and typing on a small canvas laid over
// a running game. The show button toggles the panel; the load button parses the field, stores the
// number in the save document, starts that level through the game controller and closes the panel.
// The fixture starts the game first, because a load needs the save document and a level source.
// Results are read from the panel state, the journal, the events file and the store.
class QAConsoleTest : public GameFixture {
 protected:
  static constexpr int kTemplates = 5;

  // The canvas gets its reference size before the elements are laid out and tapped. The last step
  // lets level 0 run its first frame, so clearing the journal afterwards removes the whole
  // start-up.
  QAConsoleTest() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    StartGame(kTemplates);
    engine->Build([this] {
      SceneObject& canvas = Create("QA");
      canvas.AddComponent<Canvas>();
      show = &Element(canvas, "Show", {20, 20}).AddComponent<Button>();
      // Built inactive, which matches a console that starts closed.
      panel = &Element(canvas, "Panel", {20, 200}, {500, 120}, false);
      field = &Element(*panel, "Field", {10, 10}).AddComponent<TextInputField>();
      load = &Element(*panel, "Load", {300, 10}).AddComponent<Button>();
      console = &canvas.AddComponentWith<QAConsole>([this](QAConsole& c) {
        c.showQAConsoleButton = show;
        c.qaPanel = panel;
        c.levelInputField = field;
        c.loadLevelButton = load;
      });
    });
    Step();
    journal().clear();
  }

  SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 corner, Vec2 size = {150, 80},
                       bool active = true) {
    SceneObject& o = Create(name, active, &parent.transform());
    o.AddComponentWith<RectTransform>([&](RectTransform& r) {
      // With anchors and pivot at zero, the corner is measured from the parent's own (0, 0) corner
      // and the size is absolute. Show and the panel's children therefore do not overlap.
      r.anchorMin = r.anchorMax = r.pivot = {0, 0};
      r.anchoredPosition = corner;
      r.sizeDelta = size;
    });
    o.AddComponent<Image>();
    return o;
  }
  // Presses and releases at the element's centre, converted from canvas to screen coordinates,
  // then runs a frame so that the tap takes effect.
  void Tap(Component& element) {
    Pointer::Press(Canvas::CanvasToScreen(element.GetComponent<RectTransform>()->WorldRect().center()));
    Pointer::Release();
    Step();
  }
  // Opens the console, types `text` into the field and presses load, as a tester does.
  void TypeAndLoad(const std::string& text) {
    // This tap toggles, so the console must be closed on entry; if it were open, the panel would
    // close and the taps below would miss.
    Tap(*show);
    // Gives the field the focus, so that the typed text goes there.
    Tap(*field);
    Pointer::TypeText(text);
    Step();
    Tap(*load);
  }
  // Counts the service lines alone: the progression line of the same start carries a status, not
  // an event name.
  int LevelStartReports() {
    const std::vector<std::string> events = Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& line) {
      return line.find(R"("event":"level_start")") != std::string::npos;
    }));
  }

  QAConsole* console = nullptr;
  Button* show = nullptr;
  Button* load = nullptr;
  SceneObject* panel = nullptr;
  TextInputField* field = nullptr;
};

// The number is stored as typed, 12, and only its index is reduced: 12 % 5 = 2.
TEST_F(QAConsoleTest, TwelveIsStoredAndPlaysTheLevelTheCycleGivesForIt) {
  ASSERT_EQ(LiveLevels(), std::vector<std::string>{"L0"});
  const int reportsBefore = LevelStartReports();
  TypeAndLoad("12");

  EXPECT_EQ(Doc().Game.Level.Value(), 12);
  EXPECT_EQ(starts.back(), 12);
  Step();  // the replaced copy goes at the end of the frame
  EXPECT_EQ(LiveLevels(), std::vector<std::string>{"L2"});  // 12 mod 5
  // Covered, started and uncovered like any level start, and reported to analytics.
  EXPECT_EQ(journal(), (std::vector<std::string>{"start 12", "loading", "L2.created", "L2.enabled", "loaded",
                                                  "L0.disabled", "L0.destroyed", "L2.first"}));
  EXPECT_GT(LevelStartReports(), reportsBefore);
  EXPECT_EQ(store.GetText("Data")->find(R"("Level":{"Value":12})") != std::string::npos, true);
}

// Outer spaces and one sign are accepted, and the rest must be digits within the 32-bit range. So
// 2147483647 is kept, 2147483648 gives 0, and "4x" gives 0 instead of 4.
TEST_F(QAConsoleTest, TextThatIsNoNumberGivesLevelZero) {
  struct Case {
    std::string typed;
    int32_t level;
  };
  const std::vector<Case> cases = {
      {"abc", 0},         {"", 0},     {" 7 ", 7},     {"+8", 8},           {"-3", -3},  {"4x", 0},
      {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483648LL}, {"+-1", 0}, {"1 2", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QAConsole::ParseLevelNumber(c.typed), c.level) << "\"" << c.typed << "\"";
  }
  // A level other than 0 is stored first, so the 0 below must come from the load and not from the
  // default.
  Doc().Game.Level.SetValue(6);
  TypeAndLoad("abc");
  EXPECT_EQ(Doc().Game.Level.Value(), 0);
  EXPECT_EQ(starts.back(), 0);
}

TEST_F(QAConsoleTest, TheShowButtonOpensAndClosesAndALoadClosesThePanel) {
  EXPECT_FALSE(panel->activeSelf());
  Tap(*show);
  EXPECT_TRUE(console->isOpen);
  EXPECT_TRUE(panel->activeSelf());
  Tap(*show);
  EXPECT_FALSE(console->isOpen);
  EXPECT_FALSE(panel->activeSelf());

  // TypeAndLoad opens the panel itself, which works because the two taps above left it closed.
  TypeAndLoad("1");
  EXPECT_FALSE(console->isOpen);
  EXPECT_FALSE(panel->activeSelf());
  // Had the load hidden the panel without clearing isOpen, this press would count as a close and
  // the panel would stay hidden.
  Tap(*show);  // one press opens it again
  EXPECT_TRUE(console->isOpen);
  EXPECT_TRUE(panel->activeSelf());
}

// Hiding the console does more than block the button: it also closes an open panel. Revealing it
// brings back the button alone, and the panel needs a tap.
TEST_F(QAConsoleTest, HiddenUntilRevealedAndHidingClosesThePanel) {
  console->SetRevealed(false);
  EXPECT_FALSE(console->revealed());
  Tap(*show);  // a hidden button takes no press
  EXPECT_FALSE(console->isOpen);
  console->SetRevealed(true);
  Tap(*show);
  EXPECT_TRUE(panel->activeSelf());
  console->SetRevealed(false);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(console->isOpen);
}

}  // namespace
