// The QA bot.
#include "app/qa_bot.h"

#include <cstdio>

#include "game/qa_console.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "save/sls.h"

namespace {

// Plays a fixed script keyed to a frame counter: reveal the console at frame 20, open the panel at
// 22, tap the field at 26, type at 30, tap Load at 150 and print at 154. The counter also runs
// while no console exists, so a step whose frame passes then is skipped, not delayed.
class QaBot final : public Bot {
 public:
  void BeforeFrame() override {
    ++frame_;
    QAConsole* console = QAConsole::Find();
    if (!console) return;
    switch (frame_) {
      case kStart: console->SetRevealed(true); break;
      case kStart + 2: Tap("ShowQAConsoleButton"); break;
      case kStart + 6: Tap("LevelInputField"); break;
      case kStart + 10: Pointer::TypeText("12"); break;
      case kStart + 130: Tap("LoadLevelButton"); break;
      case kStart + 134:
        if (const SaveLoadData* data = SLS::Data()) {
          std::printf("bot qa: typed 12, stored level %d, panel %s\n", data->Game.Level.Value(),
                      console->isOpen ? "open" : "closed");
        }
        break;
      default: break;
    }
  }

 private:
  static constexpr int kStart = 20;

  void Tap(const char* name) {
    SceneObject* element = nullptr;
    Engine::Current().ForEachScene([&element, name](const Scene& scene) {
      // The walk over the scenes does not stop early; this test keeps the first match.
      if (!element) element = scene.Find(name);
    });
    const RectTransform* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    // A missing element is reported and the script carries on with its later steps.
    if (!rect) {
      std::printf("bot qa: no %s\n", name);
      return;
    }
    Pointer::Press(Canvas::CanvasToScreen(rect->WorldRect().center()));
    Pointer::Release();
  }

  int frame_ = 0;
};

}  // namespace

std::unique_ptr<Bot> MakeQaBot() { return std::make_unique<QaBot>(); }
