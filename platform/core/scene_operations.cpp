// Asynchronous scene loads and unloads, stepped at the end of every frame.
#include "platform/core/scene_operations.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/log/log.h"

// Marks a fresh operation done and failed on the spot. It never enters queue_, so EndOfFrame has
// no part in it.
std::shared_ptr<const AsyncOperation> SceneOperations::Refused() {
  auto op = std::make_shared<AsyncOperation>();
  op->done_ = true;
  op->succeeded_ = false;
  return op;
}

// Compares addresses without dereferencing the argument, so a queued pointer can be tested even
// after its scene is gone.
bool SceneOperations::IsLoaded(const Scene* scene) {
  for (const auto& s : Engine::Current().loadedScenes()) {
    if (s.get() == scene) return true;
  }
  return false;
}

std::shared_ptr<const AsyncOperation> SceneOperations::LoadSceneAdditiveAsync(int buildIndex) {
  const int count = Engine::Current().buildSceneCount();
  if (buildIndex < 0 || buildIndex >= count) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: the build list has " +
               std::to_string(count) + " scenes");
    return Refused();
  }
  auto op = std::make_shared<AsyncOperation>();
  queue_.push_back(Pending{Kind::Load, buildIndex, nullptr, kFrames, false, op});
  return op;
}

std::shared_ptr<const AsyncOperation> SceneOperations::UnloadSceneAsync(Scene& scene) {
  Engine& engine = Engine::Current();
  if (&scene == &engine.mainScene()) {
    Log::Error("Scene \"" + scene.name() + "\" cannot be unloaded: it is the main scene");
    return Refused();
  }
  // A second request made before the first one takes the scene out passes this check too; it is
  // queued and ends as not succeeded when its turn comes.
  if (!IsLoaded(&scene)) {
    Log::Error("Scene \"" + scene.name() + "\" cannot be unloaded: it is not loaded");
    return Refused();
  }
  auto op = std::make_shared<AsyncOperation>();
  queue_.push_back(Pending{Kind::Unload, scene.buildIndex(), &scene, kFrames, false, op});
  return op;
}

std::shared_ptr<const AsyncOperation> SceneOperations::UnloadSceneAsync(int buildIndex) {
  const auto& loaded = Engine::Current().loadedScenes();
  // Starts at 1 to pass over the main scene, so a main scene built from the same index is not
  // picked.
  for (size_t i = 1; i < loaded.size(); ++i) {
    if (loaded[i]->buildIndex() == buildIndex) return UnloadSceneAsync(*loaded[i]);
  }
  Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be unloaded: it is not loaded");
  return Refused();
}

void SceneOperations::EndOfFrame() {
  if (queue_.empty()) return;
  Pending& head = queue_.front();
  // Only the head counts down. Two requests made in frame F with kFrames 3 finish at the ends of F
  // + 2 and F + 5, since the second starts counting a frame after the first is popped.
  --head.framesLeft;
  if (head.kind == Kind::Unload && head.framesLeft == 1) {
    // Out of the loaded list now; the engine removes its objects at the end of the next frame.
    if (IsLoaded(head.scene)) {
      head.takenOut = Engine::Current().UnloadScene(*head.scene);
    } else {
      Log::Error("Scene with build index " + std::to_string(head.buildIndex) +
                 " cannot be unloaded: it was unloaded by someone else meanwhile");
    }
  }
  if (head.framesLeft > 0) return;
  // Finish works on a reference into the queue, so the pop must follow it. Requests added
  // meanwhile by code the load runs go to the back and leave that reference valid.
  Finish(head);
  queue_.pop_front();
}

void SceneOperations::Finish(Pending& p) {
  if (p.kind == Kind::Load) {
    p.op->succeeded_ = Engine::Current().LoadSceneAdditive(p.buildIndex) != nullptr;
  } else {
    p.op->succeeded_ = p.takenOut;
  }
  // Set after the load returns, so code that runs while the scene is built still sees the
  // operation as pending.
  p.op->done_ = true;
}
