// Main scene part: the QA console on its own canvas above the menu overlay and the pause screen
// (below an ad). A small "QA" button bottom left, hidden unless the run asks for it, opens a panel
// with the level number field and a load button.
#include "content/main_scene.h"
#include "content/ui_parts.h"
#include "game/qa_console.h"
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_input_field.h"

using namespace ui_parts;

void AddQAConsole(Scene& scene, const GameEnvironment& env) {
  SceneObject& root = scene.CreateObject("QAConsole");
  root.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 200; });
  const Color dark{0.1f, 0.12f, 0.17f, 0.92f};
  const Color accent{0.95f, 0.6f, 0.15f, 1};

  Button& show = LabelledButton(root, "ShowQAConsoleButton", "QA", {0, 0}, {64, 48}, {96, 64}, accent,
                                Color::White(), 34);
  show.object().SetActive(env.qaConsole);

  SceneObject& panel = Element(root, "QAPanel", {0, 0}, {250, 170}, {460, 120}, false);
  Picture(panel, "rounded", dark, true);
  SceneObject& field = Element(panel, "LevelInputField", {0, 0.5f}, {130, 0}, {220, 80});
  Picture(field, "rounded", Color{0.95f, 0.95f, 0.95f, 1}, true);
  // Left-aligned, so that the blinking caret does not shift the digits.
  TextLabel& typed = Label(Element(field, "Text", kCentre, {0, 0}, {190, 80}), "", 40, Color{0.1f, 0.1f, 0.1f, 1},
                           true, TextAlign::Left);
  TextLabel& hint = Label(Element(field, "Placeholder", kCentre, {0, 0}, {190, 80}), "level", 36,
                          Color{0.55f, 0.55f, 0.55f, 1}, false, TextAlign::Left);
  TextInputField& input = field.AddComponentWith<TextInputField>([&](TextInputField& f) {
    f.characterLimit = 12;
    f.textComponent = &typed;
    f.placeholder = &hint;
  });
  Button& load = LabelledButton(panel, "LoadLevelButton", "Load", {1, 0.5f}, {-100, 0}, {170, 80}, accent,
                                Color::White(), 40);

  root.AddComponentWith<QAConsole>([&](QAConsole& c) {
    c.showQAConsoleButton = &show;
    c.qaPanel = &panel;
    c.levelInputField = &input;
    c.loadLevelButton = &load;
  });
}
