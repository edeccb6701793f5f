// DrawSystem: the engine system that draws in the frame's draw phase (after every OnLateFrame,
// before the end-of-frame destroys), through the renderer the windowed program gave it.
#pragma once

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/vicinity.h"

namespace render {

class DrawSystem final : public EngineSystem {
 public:
  // A drawn frame shows everything in view, near the runner or not: nothing waits (see Vicinity).
  DrawSystem() { Engine::Current().System<Vicinity>().SetEverywhere(true); }
  // What the draw phase runs (the program sets it once its window and renderer are up).
  std::function<void()> draw;
  bool RunsWhileHeld() const override { return true; }  // a held game is still drawn
  void DrawPhase() override {
    if (draw) draw();
  }
};

}  // namespace render
