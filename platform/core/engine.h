// Engine: owns the loaded scenes, runs the frame, keeps the clock and hosts the engine systems
// (physics, input, tweens, drawing...). One frame, in this order:
//   1. OnFirstFrame of components that have not started;
//   2. input phase of the systems (pointer events, UI dispatch);
//   3. physics steps while the accumulated game time holds one (capped per frame): every
//      OnPhysicsStep, then the systems' after-step work (contact detection);
//   4. every OnFrame; then routines are resumed; then the systems' after-routine work (tweens);
//   5. every OnLateFrame;
//   6. the systems' draw phase (windowed only);
//   7. end of frame: deferred destroys (OnDisabled, OnDestroyed, then the memory), then the
//      systems' end-of-frame work (finished asynchronous operations).
// While the game is held (a full-screen ad covers it, as a real ad pauses a phone game), a frame
// runs only the systems that run while held: their input phase, their held-frame work and their
// drawing, then the deferred destroys. No component hook, routine, physics step or tween runs,
// and game time stands still; unscaled (real) time goes on.
// Everything runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/frame_clock.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"

// A piece of the engine that takes part in the frame. Systems are created on first use and
// live until the engine ends, after every scene object is gone.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void InputPhase() {}
  virtual void AfterPhysicsStep() {}
  virtual void AfterRoutines() {}
  virtual void DrawPhase() {}
  virtual void EndOfFrame() {}
  // Only for systems that run while the game is held: once per held frame, after the input phase.
  virtual void HeldFrame() {}
  // Whether InputPhase, HeldFrame and DrawPhase also run in held frames.
  virtual bool RunsWhileHeld() const { return false; }
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there is one at a time.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- Scenes
  // The main scene is the first loaded one; new objects go to the active scene by default.
  Scene& mainScene() const { return *loaded_.front(); }
  Scene& activeScene() const { return *active_; }
  void SetActiveScene(Scene& scene);
  // Objects moved here live across scene loads.
  Scene& persistentScene() const { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded_; }

  // The list of buildable scenes, by position. A scene builder creates its objects.
  using SceneBuilder = std::function<void(Scene&)>;
  int RegisterScene(std::string name, SceneBuilder builder);
  int buildSceneCount() const { return static_cast<int>(buildList_.size()); }
  // Replaces every loaded scene (not the persistent one) by a fresh build of that scene. The
  // old scenes' objects are removed at the end of the frame. Null, with an error logged, for an
  // unknown position.
  Scene* LoadScene(int buildIndex);
  // Builds that scene next to the loaded ones.
  Scene* LoadSceneAdditive(int buildIndex);
  // Removes a loaded scene (not the main scene) and its objects at the end of the frame.
  bool UnloadScene(Scene& scene);
  void KeepAcrossLoads(SceneObject& object);

  // Searches every loaded scene and the persistent one: the first active object with that tag,
  // all of them, and the first enabled component of type T on an active object.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    ForEachScene([&found](const Scene& s) {
      for (const auto& o : s.objects()) {
        if (found) return;
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
          if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) {
            found = t;
            return;
          }
        }
      }
    });
    return found;
  }
  template <class F>
  void ForEachScene(F&& f) const {
    f(*persistent_);
    for (const auto& s : loaded_) f(*s);
  }

  // ---- Building: objects and components created inside `fn` wake together when it returns,
  // in creation order (scene builders and template instantiation use it). Nests.
  void Build(const std::function<void()>& fn);
  bool building() const { return buildDepth_ > 0; }

  // ---- The frame
  void Frame(double unscaledDelta);
  void RunFrames(int count, FrameClock& clock);
  uint64_t frameCount() const { return frame_; }
  double maxDelta = 1.0 / 3.0;  // longer real frames are cut to this
  int maxPhysicsStepsPerFrame = 8;

  // ---- Destroying (deferred to the end of the frame)
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // ---- Systems
  template <class S>
  S& System() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    systems_.push_back(SystemEntry{std::type_index(typeid(S)), std::move(owned)});
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    for (const auto& e : systems_) {
      if (e.type == std::type_index(typeid(S))) return static_cast<S*>(e.system.get());
    }
    return nullptr;
  }

  RoutineScheduler& routines() { return routines_; }

  // ---- Moved transforms (see Transform): each listed once since the last clear.
  const std::vector<Transform*>& movedTransforms() const { return moved_; }
  void ClearMovedTransforms();

  // ---- Holding the game (see the frame order above). Holds nest: each HoldGame is ended by one
  // ResumeGame. A change takes effect from the next frame.
  void HoldGame() { ++holds_; }
  void ResumeGame() {
    if (holds_ > 0) --holds_;
  }
  bool gameHeld() const { return holds_ > 0; }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- Clock values read through Time
  struct Clock {
    float delta = 0, unscaledDelta = 0, physicsStep = 0.02f, scale = 1;
    double sinceStart = 0, unscaledSinceStart = 0, sinceSceneLoad = 0;
    double physicsAccumulator = 0;
    int targetFrameRate = -1;
    bool inPhysicsStep = false;
  };
  Clock& clock() { return clock_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scene;
  friend class Transform;

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  struct BuildEntry {
    std::string name;
    SceneBuilder builder;
  };

  // Lifecycle, called by objects and components.
  void ObjectCreated(SceneObject& object);
  void ComponentAttached(Component& component);
  void SetObjectActive(SceneObject& object, bool active);
  void SetComponentEnabled(Component& component, bool enabled);
  void ParentChanged(SceneObject& object);
  void ListMoved(Transform& transform);
  void UnlistMoved(Transform& transform);
  void MoveTree(SceneObject& root, Scene& to);
  void WakePending();
  void ActivateTree(SceneObject& object);
  void DeactivateTree(SceneObject& object);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void AddToHookLists(Component& c);
  void RemoveFromHookLists(Component& c);

  // Frame phases.
  void StartPending();
  void RunHook(int hook);
  void Compact(int hook);
  void ProcessDestroys();
  void TearDown(SceneObject& object);
  void FreeTree(SceneObject& object);
  void SweepFreed();
  void TearDownComponent(Component& c);
  Scene* BuildScene(int buildIndex);
  void DestroyAllObjects();
  void DestroyAllObjectsIn(std::vector<std::unique_ptr<Scene>>& scenes);
  void HeldFrame(double dt);

  Clock clock_;
  uint64_t frame_ = 0;
  std::vector<Transform*> moved_;  // before the scenes: transforms unlist themselves as they go
  bool quitRequested_ = false;
  int holds_ = 0;

  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> unloading_;  // removed at the end of the frame
  Scene* active_ = nullptr;
  std::vector<BuildEntry> buildList_;

  int buildDepth_ = 0;
  std::vector<Ref<SceneObject>> wakeList_;

  std::vector<Component*> hooks_[Component::kHookCount];
  bool hookDirty_[Component::kHookCount] = {};
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startBatch_;

  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;

  RoutineScheduler routines_;
  std::vector<SystemEntry> systems_;
};

// Shorthands for the running engine.
void Destroy(SceneObject& object);
void Destroy(Component& component);
