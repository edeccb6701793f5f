// The QA console: its two buttons, the number rule and the level start.
#include "game/qa_console.h"

#include <charconv>
#include <string>

#include "game/game_c.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input_field.h"
#include "save/sls.h"

namespace {

// The typed text goes through ParseLevelNumber into the save document, and GameC then starts the
// level from there. The show button runs OpenConsole, which flips isOpen and applies it to the
// panel; LoadLevel closes the panel whatever the outcome. SetRevealed works one level above that,
// on the show button's own object, and revealed reads the state back from it. Unset references are
// skipped throughout.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

int32_t QAConsole::ParseLevelNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);  // from_chars takes only '-'
  // A second sign after a removed plus is refused here, since from_chars would accept the minus:
  // "+12" gives 12, but "++5" and "+-5" give 0.
  if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return 0;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // from_chars stops at the first character that is not a digit, so "12a" leaves ptr short of end
  // and gives 0. "2147483648" exceeds the 32-bit range and sets ec.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

void QAConsole::OnCreated() {
  if (Button* load = loadLevelButton.Get()) load->onClick.Add(this, &QAConsole::LoadLevel);
  if (Button* show = showQAConsoleButton.Get()) show->onClick.Add(this, &QAConsole::OpenConsole);
}

void QAConsole::OnDestroyed() {
  if (Button* load = loadLevelButton.Get()) load->onClick.Remove(this, &QAConsole::LoadLevel);
  if (Button* show = showQAConsoleButton.Get()) show->onClick.Remove(this, &QAConsole::OpenConsole);
}

void QAConsole::OpenConsole() {
  isOpen = !isOpen;
  if (SceneObject* panel = qaPanel.Get()) panel->SetActive(isOpen);
}

void QAConsole::LoadLevel() {
  const TextInputField* field = levelInputField.Get();
  const int32_t level = ParseLevelNumber(field ? field->text : std::string());
  if (SceneObject* panel = qaPanel.Get()) panel->SetActive(false);
  isOpen = false;
  SaveLoadData* data = SLS::Data();
  if (!data || !GameC::Instance) {
    Log::Error("QA console: no save document or game controller; level " + std::to_string(level) + " not started",
               Describe());
    return;
  }
  // Must come before GameC's LoadLevel, which takes no number and reads this stored one.
  data->Game.Level.SetValue(level);
  Log::Info("QA console: level number " + std::to_string(level) + " stored, starting it", Describe());
  GameC::Instance->LoadLevel();
}

void QAConsole::SetRevealed(bool revealed) {
  // OpenConsole toggles, so it is called only while the panel counts as open; otherwise hiding the
  // console would open it.
  if (!revealed && isOpen) OpenConsole();
  if (Button* show = showQAConsoleButton.Get()) show->object().SetActive(revealed);
}

bool QAConsole::revealed() const {
  const Button* show = showQAConsoleButton.Get();
  return show && show->object().activeSelf();
}

QAConsole* QAConsole::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindComponent<QAConsole>() : nullptr;
}
