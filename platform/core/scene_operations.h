// Asynchronous scene loads and unloads. A request returns an operation at once; the work is spread
// over a few frames, as a streaming load would be, and is reported done at the end of a frame
// (frame step 7). Routines await an operation with `co_await *op`.
//
// Guarantees:
// - Operations run one at a time, in the order they were requested.
// - An operation requested in frame F is done at the end of frame F + kFrames - 1 at the
//   earliest (later when others are queued before it).
// - A load builds the scene in the frame it completes: its objects are created (and their
//   OnCreated run) at that frame's end, so their first frame is the next one.
// - An unload takes the scene out of the loaded list one frame before it completes; its objects
//   are removed at the end of the completing frame, before the operation reports done.
// - A request the engine must refuse (a build position without a scene, a scene that is not
//   loaded, the main scene) writes one error line and returns an operation that is already
//   done and not succeeded. Nothing is queued and nothing crashes.
#pragma once

#include <deque>
#include <memory>

#include "platform/core/engine.h"

class Scene;

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  // False for a refused request; meaningful once done.
  bool succeeded() const { return succeeded_; }

 private:
  friend class SceneOperations;
  bool done_ = false;
  bool succeeded_ = false;
};

class SceneOperations : public EngineSystem {
 public:
  static constexpr int kFrames = 3;  // frames from request to completion

  // The running engine's scene operations.
  static SceneOperations& Get() { return Engine::Current().System<SceneOperations>(); }

  // Builds the scene at that build list position next to the loaded ones.
  std::shared_ptr<const AsyncOperation> LoadSceneAdditiveAsync(int buildIndex);
  // Unloads a loaded scene other than the main scene.
  std::shared_ptr<const AsyncOperation> UnloadSceneAsync(Scene& scene);
  // Unloads the first loaded scene (besides the main scene) built from that build list position.
  std::shared_ptr<const AsyncOperation> UnloadSceneAsync(int buildIndex);

  // Requests not yet done.
  size_t pendingCount() const { return queue_.size(); }

  void EndOfFrame() override;

 private:
  enum class Kind { Load, Unload };
  struct Pending {
    Kind kind;
    int buildIndex;
    Scene* scene;  // for an unload; checked against the loaded list before use
    int framesLeft;
    bool takenOut;  // an unload whose scene has left the loaded list
    std::shared_ptr<AsyncOperation> op;
  };

  static std::shared_ptr<const AsyncOperation> Refused();
  static bool IsLoaded(const Scene* scene);
  void Finish(Pending& p);

  std::deque<Pending> queue_;
};
