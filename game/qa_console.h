// QAConsole: the testers' panel. A show button opens and closes a panel with a number field and
// a load button; loading stores the typed level number and starts that level through the game's
// own level cycle (GameC.LoadLevel): the view is covered while it loads, the start is reported
// to analytics and the level list starts over past its end, as for any level start.
//
// The console is part of every build but hidden (its show button inactive) until a tester
// reveals it: --qa on the command line, or the console key in the window.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

class Button;
class SceneObject;
class TextInputField;

class QAConsole : public Component {
 public:
  // ---- Authored fields
  Ref<Button> showQAConsoleButton;      // toggles the panel
  Ref<SceneObject> qaPanel;             // the panel with the number field and the load button
  Ref<TextInputField> levelInputField;  // the level number typed by the tester
  Ref<Button> loadLevelButton;          // loads the typed level
  bool isOpen = false;                  // whether the panel is regarded as open

  // The text as a 32-bit signed decimal number (white space around it and a leading sign
  // allowed); 0 for anything else: empty, letters, a number out of range.
  static int32_t ParseLevelNumber(std::string_view text);

  // Shows or hides the console's show button (hiding also closes the panel).
  void SetRevealed(bool revealed);
  bool revealed() const;
  // The console of the running game, if any.
  static QAConsole* Find();

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "QAConsole"; }

 private:
  void OpenConsole();
  void LoadLevel();
};
