// Extensions: the parts that are not templates.
#include "util/extensions.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace {

Routine WaitForEach(std::vector<RoutineHandle> handles) {
  for (RoutineHandle h : handles) {
    if (h.IsRunning()) co_await h;
  }
}

}  // namespace

void Extensions::DestroyAllChild(Transform& transform) {
  // Destroying is deferred, so the list of children does not change while we walk it.
  for (Transform* child : transform.children()) Destroy(child->object());
}

Routine Extensions::WaitAll(Component& host, std::vector<Routine> routines) {
  std::vector<RoutineHandle> handles;
  handles.reserve(routines.size());
  for (Routine& r : routines) handles.push_back(host.StartRoutine(std::move(r)));
  return WaitForEach(std::move(handles));
}

std::mt19937& Extensions::RandomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
