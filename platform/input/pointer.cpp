// Pointer: the calls that feed the UI event system of the running engine.
#include "platform/input/pointer.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/ui_event_system.h"
#include "platform/log/log.h"

namespace {

void Queue(UiEventSystem::Kind kind, Vec2 pixels, std::string text = {}) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  // Each pointer call passes through here, so a NaN or infinite position is dropped before it can
  // reach the queue or the tap.
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
    Log::Warning("pointer position is not a finite number; the pointer call is ignored");
    return;
  }
  engine->System<UiEventSystem>().Enqueue(kind, pixels, std::move(text));
}

// Null without an engine, and FindSystem may find nothing, so the callers test the result and fall
// back to "not held" or a default position.
const UiEventSystem* Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindSystem<UiEventSystem>() : nullptr;
}

}  // namespace

void Pointer::Press(Vec2 pixels) { Queue(UiEventSystem::Kind::Press, pixels); }
void Pointer::MoveTo(Vec2 pixels) { Queue(UiEventSystem::Kind::Move, pixels); }
void Pointer::Release() {
  const UiEventSystem* system = Current();
  // This is the position as of the last input phase, without the moves still queued. InputPhase
  // does not read it: a release ends wherever the moves handled before it left the pointer.
  Queue(UiEventSystem::Kind::Release, system ? system->position() : Vec2{});
}

// The position is only a placeholder for key calls; InputPhase does not read it for them.
void Pointer::Submit() { Queue(UiEventSystem::Kind::Submit, {}); }
void Pointer::FocusNext() { Queue(UiEventSystem::Kind::FocusNext, {}); }
void Pointer::FocusPrevious() { Queue(UiEventSystem::Kind::FocusPrevious, {}); }
void Pointer::TypeText(const std::string& utf8) {
  if (!utf8.empty()) Queue(UiEventSystem::Kind::Text, {}, utf8);
}
void Pointer::Backspace() { Queue(UiEventSystem::Kind::Backspace, {}); }

bool Pointer::IsHeld() {
  const UiEventSystem* system = Current();
  return system && system->held();
}

Vec2 Pointer::Position() {
  const UiEventSystem* system = Current();
  return system ? system->position() : Vec2{};
}
