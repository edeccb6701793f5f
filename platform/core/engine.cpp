// The engine: lifecycle of objects and components, and the frame. The order of hooks is
// decided here and in the destroy pass (engine_destroy.cpp) and nowhere else (see engine.h and
// component.h for the guarantees).
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/log/log.h"

namespace {
// Null while no engine runs. The constructor sets it, and the destructor clears it only as its
// last step.
Engine* g_engine = nullptr;
// Example: with a step of 0.25, an accumulator of 0.2499999999 still counts as a full step. The
// subtraction then leaves about -1e-10, which Frame resets to 0.
constexpr double kStepSlack = 1e-9;  // absorbs rounding when frame steps add up to a physics step
}  // namespace

Engine::Engine() {
  assert(!g_engine && "one engine at a time");
  g_engine = this;
  persistent_ = std::make_unique<Scene>(*this, "Persistent", -1);
  loaded_.push_back(std::make_unique<Scene>(*this, "Main", -1));
  active_ = loaded_.front().get();
  for (auto& list : hooks_) list.reserve(1024);
}

Engine::~Engine() {
  // Objects go first, while the systems and the global pointer still exist, so OnDisabled and
  // OnDestroyed hooks can reach both.
  DestroyAllObjects();
  systems_.clear();
  g_engine = nullptr;
}

Engine& Engine::Current() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}

Engine* Engine::CurrentOrNull() { return g_engine; }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::ObjectCreated(SceneObject& object) {
  // Inside a build the parent's own flag may not be worked out yet, so the object stays inactive
  // until WakePending computes it. Outside a build the parent's flag is already valid and is used
  // directly.
  if (building()) {
    object.awakePending_ = true;
    object.activeInHierarchy_ = false;
    object.queuedForWake_ = true;
    wakeList_.emplace_back(&object);
    return;
  }
  Transform* parent = object.transform_.parent_;
  object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
}

void Engine::ComponentAttached(Component& component) {
  SceneObject& object = *component.object_;
  if (object.awakePending_ || object.queuedForWake_) return;  // wakes with its object
  // The component joins an object that is already awake. The whole object is queued; its
  // components that already run are skipped by the guards in ActivateComponent.
  if (building()) {
    object.queuedForWake_ = true;
    wakeList_.emplace_back(&object);
    return;
  }
  if (object.activeInHierarchy_) ActivateComponent(component);
}

void Engine::Build(const std::function<void()>& fn) {
  ++buildDepth_;
  fn();
  // Only the outermost Build wakes anything. The depth is already 0 by then, so objects created
  // from a hook during waking are activated at once instead of queued.
  if (--buildDepth_ == 0) WakePending();
}

void Engine::WakePending() {
  while (!wakeList_.empty()) {
    // The batch is local because a hook may call Build again; that nested call drains wakeList_
    // itself and leaves this iteration undisturbed.
    std::vector<Ref<SceneObject>> batch;
    batch.swap(wakeList_);
    // Hierarchy flags first, so that every object of the build knows whether it is active
    // before any component wakes.
    for (const auto& ref : batch) {
      SceneObject* object = ref.Get();
      if (!object || !object->awakePending_) continue;
      object->awakePending_ = false;
      bool active = true;
      // Reads activeSelf_ all the way up, not the parent's activeInHierarchy_, because a parent
      // later in the batch has not had that flag computed yet.
      for (const Transform* t = &object->transform_; t; t = t->parent_) active = active && t->object().activeSelf_;
      object->activeInHierarchy_ = active;
    }
    for (const auto& ref : batch) {
      SceneObject* object = ref.Get();
      if (!object) continue;
      // Cleared before the hooks run, so a component attached by one of them activates
      // immediately; the loop below may reach it again, which does nothing.
      object->queuedForWake_ = false;
      // Size and active flag are read again on each turn, since a hook may attach components or
      // switch the object off.
      for (size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
        ActivateComponent(*object->components_[i]);
      }
    }
  }
}

void Engine::SetObjectActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  if (object.awakePending_) return;  // its flags are worked out when the build ends
  Transform* parent = object.transform_.parent_;
  // Under an inactive parent only activeSelf_ changes. ActivateTree reads it when the parent comes
  // on, and then wakes this child too.
  const bool parentActive = !parent || parent->object().activeInHierarchy_;
  if (active && parentActive && !object.activeInHierarchy_) {
    ActivateTree(object);
  } else if (!active && object.activeInHierarchy_) {
    DeactivateTree(object);
  }
}

// Wakes an object before its children. During a build the active flags still spread through the
// tree at once, but the components wait in wakeList_.
void Engine::ActivateTree(SceneObject& object) {
  object.activeInHierarchy_ = true;
  if (building()) {
    if (!object.queuedForWake_) {
      object.queuedForWake_ = true;
      wakeList_.emplace_back(&object);
    }
  } else {
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
      ActivateComponent(*object.components_[i]);
    }
  }
  if (!object.activeInHierarchy_) return;  // a component switched it off again
  auto& children = object.transform_.children_;
  for (size_t i = 0; i < children.size() && object.activeInHierarchy_; ++i) {
    SceneObject& child = children[i]->object();
    // Children still awaiting their first wake are left to WakePending, and those a hook has
    // already activated are not visited twice.
    if (child.activeSelf_ && !child.awakePending_ && !child.activeInHierarchy_) ActivateTree(child);
  }
}

// The flag drops before any hook runs, so OnDisabled sees the object as inactive. If a hook
// switches the object back on, the remaining children are left alone.
void Engine::DeactivateTree(SceneObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) DeactivateComponent(*object.components_[i]);
  auto& children = object.transform_.children_;
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject& child = children[i]->object();
    if (child.activeInHierarchy_ && !object.activeInHierarchy_) DeactivateTree(child);
  }
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  SceneObject& object = *c.object_;
  // Recording enabled_ is enough here: ActivateComponent checks it when the object wakes or
  // becomes active.
  if (!object.activeInHierarchy_ || object.awakePending_ || object.queuedForWake_) return;
  if (enabled) {
    ActivateComponent(c);
  } else {
    DeactivateComponent(c);
  }
}

// Moves a component through created, running and started. OnCreated runs even for a disabled
// component, as enabled_ is checked only afterwards; OnEnabled needs both the component enabled
// and its object active.
void Engine::ActivateComponent(Component& c) {
  if (c.destroyPending_) return;
  SceneObject& object = *c.object_;
  if (!c.created_) {
    // Set before the hook, so that a nested activation from inside OnCreated cannot call it a
    // second time.
    c.created_ = true;
    c.OnCreated();
    if (!object.activeInHierarchy_ || c.destroyPending_) return;
  }
  if (!c.enabled_ || c.running_) return;
  c.running_ = true;
  // A component that has had its first frame rejoins the hook lists directly. Otherwise it waits
  // for StartPending, and pendingStart_ keeps it from being queued twice when it is switched off
  // and on before then.
  if (c.started_) {
    AddToHookLists(c);
  } else if (!c.pendingStart_) {
    c.pendingStart_ = true;
    pendingStart_.emplace_back(&c);
  }
  c.OnEnabled();
}

void Engine::DeactivateComponent(Component& c) {
  if (!c.running_) return;
  // Cleared first, so a nested call returns at the guard above and OnDisabled runs once per
  // activation.
  c.running_ = false;
  RemoveFromHookLists(c);
  routines_.StopAll(c);
  c.OnDisabled();
}

void Engine::AddToHookLists(Component& c) {
  for (int h = 0; h < Component::kHookCount; ++h) {
    if (!(c.hookMask_ & (1u << h)) || c.hookIndex_[h] >= 0) continue;
    c.hookIndex_[h] = static_cast<int32_t>(hooks_[h].size());
    hooks_[h].push_back(&c);
  }
}

void Engine::RemoveFromHookLists(Component& c) {
  for (int h = 0; h < Component::kHookCount; ++h) {
    if (c.hookIndex_[h] < 0) continue;
    // The slot is nulled, not erased, because RunHook may be walking this list and erasing would
    // shift components it has yet to reach. Compact closes the gaps before the hook's next pass.
    hooks_[h][static_cast<size_t>(c.hookIndex_[h])] = nullptr;
    c.hookIndex_[h] = -1;
    hookDirty_[h] = true;
  }
}

void Engine::ParentChanged(SceneObject& object) {
  Transform* parent = object.transform_.parent_;
  // The scene changes before any activation, so hooks woken by the new parent already see the
  // object in its new scene.
  if (parent && &parent->object().scene() != object.scene_) MoveTree(object, parent->object().scene());
  if (object.awakePending_) return;
  const bool shouldBeActive = object.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
  if (shouldBeActive && !object.activeInHierarchy_) {
    ActivateTree(object);
  } else if (!shouldBeActive && object.activeInHierarchy_) {
    DeactivateTree(object);
  }
}

void Engine::ListMoved(Transform& transform) {
  transform.movedSlot_ = static_cast<int32_t>(moved_.size());
  moved_.push_back(&transform);
}

// Fills the gap with the last entry, so removal takes constant time but does not keep order:
// removing A from A, B, C leaves C, B. The transform must be listed, with a slot of 0 or more.
void Engine::UnlistMoved(Transform& transform) {
  const size_t at = static_cast<size_t>(transform.movedSlot_);
  moved_[at] = moved_.back();
  moved_[at]->movedSlot_ = static_cast<int32_t>(at);
  moved_.pop_back();
  // Has to come last: when the transform is itself the last entry, the swap above has just written
  // its old slot back.
  transform.movedSlot_ = -1;
}

void Engine::ClearMovedTransforms() {
  for (Transform* t : moved_) t->movedSlot_ = -1;
  moved_.clear();
}

void Engine::MoveTree(SceneObject& root, Scene& to) {
  if (root.scene_ == &to) return;
  Scene& from = *root.scene_;
  // The tree is collected in full before anything moves; each object is then released by the old
  // scene straight into the new one.
  std::vector<SceneObject*> tree;
  std::vector<SceneObject*> pending{&root};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    tree.push_back(o);
    for (Transform* child : o->transform_.children_) pending.push_back(&child->object());
  }
  for (SceneObject* o : tree) {
    to.Adopt(from.Release(*o));
    o->scene_ = &to;
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::SetActiveScene(Scene& scene) { active_ = &scene; }

int Engine::RegisterScene(std::string name, SceneBuilder builder) {
  buildList_.push_back(BuildEntry{std::move(name), std::move(builder)});
  return static_cast<int>(buildList_.size()) - 1;
}

Scene* Engine::BuildScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildSceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " cannot be loaded: the build list has " + std::to_string(buildSceneCount()) + " scenes");
    return nullptr;
  }
  const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
  loaded_.push_back(std::make_unique<Scene>(*this, entry.name, buildIndex));
  Scene* scene = loaded_.back().get();
  Scene* previousActive = active_;
  active_ = scene;  // objects the builder creates without a scene land here
  // Build returns only after the new objects have woken, so objects their hooks create also land
  // in this scene while it is active.
  Build([&] {
    if (entry.builder) entry.builder(*scene);
  });
  active_ = previousActive;
  return scene;
}

Scene* Engine::LoadScene(int buildIndex) {
  // A bad index goes to BuildScene for its error and null result before any loaded scene is
  // touched.
  if (buildIndex < 0 || buildIndex >= buildSceneCount()) return BuildScene(buildIndex);
  std::vector<std::unique_ptr<Scene>> old;
  // With loaded_ emptied, the new scene becomes its first entry and so the main scene, and
  // searches no longer see the old ones. Those stay alive in unloading_ until the frame ends.
  old.swap(loaded_);
  for (auto& scene : old) {
    for (SceneObject* root : scene->RootObjects()) Destroy(*root);
    unloading_.push_back(std::move(scene));
  }
  clock_.sinceSceneLoad = 0;
  active_ = nullptr;
  Scene* scene = BuildScene(buildIndex);
  active_ = scene;
  return scene;
}

Scene* Engine::LoadSceneAdditive(int buildIndex) { return BuildScene(buildIndex); }

bool Engine::UnloadScene(Scene& scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
  // The first entry is the main scene, which cannot be unloaded; this keeps loaded_ from becoming
  // empty here.
  if (it == loaded_.end() || it == loaded_.begin()) return false;
  for (SceneObject* root : scene.RootObjects()) Destroy(*root);
  unloading_.push_back(std::move(*it));
  loaded_.erase(it);
  if (active_ == &scene) active_ = loaded_.front().get();
  return true;
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  if (object.transform_.parent_) {
    Log::Warning("only root objects can live across scene loads", "\"" + object.name() + "\"");
    return;
  }
  MoveTree(object, *persistent_);
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  ForEachScene([&](const Scene& s) {
    // ForEachScene cannot stop early, so later scenes are skipped by this check. The persistent
    // scene is searched first and wins.
    if (!found) found = s.FindWithTag(tag);
  });
  return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachScene([&](const Scene& s) {
    for (SceneObject* o : s.FindAllWithTag(tag)) out.push_back(o);
  });
  return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::StartPending() {
  // Components enabled by an OnFirstFrame hook go into the emptied pendingStart_ and start next
  // frame. Swapping also lets both vectors reuse their storage.
  startBatch_.swap(pendingStart_);
  for (const auto& ref : startBatch_) {
    Component* c = ref.Get();
    if (!c) continue;
    c->pendingStart_ = false;
    // A component disabled before its first frame is dropped here; with pendingStart_ cleared,
    // enabling it again queues it anew.
    if (!c->running_ || c->started_) continue;
    c->started_ = true;
    // Listed before its hook runs, so it also gets this frame's physics, frame and late passes.
    AddToHookLists(*c);
    c->OnFirstFrame();
  }
  startBatch_.clear();
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, with B's index going from
// 2 to 1.
void Engine::Compact(int hook) {
  auto& list = hooks_[hook];
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (Component* c = list[i]) {
      c->hookIndex_[hook] = static_cast<int32_t>(out);
      list[out++] = c;
    }
  }
  list.resize(out);
  hookDirty_[hook] = false;
}

void Engine::RunHook(int hook) {
  if (hookDirty_[hook]) Compact(hook);
  // Walked by index because a hook may add components and make the vector reallocate. Components
  // removed during the pass show up as null.
  auto& list = hooks_[hook];
  const size_t count = list.size();  // components that start during the pass run from the next one
  switch (hook) {
    case Component::kPhysicsHook:
      for (size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) c->OnPhysicsStep();
      }
      break;
    case Component::kFrameHook:
      for (size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) c->OnFrame();
      }
      break;
    case Component::kLateHook:
      for (size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) c->OnLateFrame();
      }
      break;
    default: break;
  }
}

void Engine::Frame(double unscaledDelta) {
  ++frame_;
  routines_.SetFrame(frame_);
  const double dt = std::clamp(unscaledDelta, 0.0, maxDelta);
  if (holds_ > 0) {
    HeldFrame(dt);
    return;
  }
  clock_.unscaledDelta = static_cast<float>(dt);
  clock_.delta = static_cast<float>(dt * clock_.scale);
  clock_.sinceStart += dt * clock_.scale;
  clock_.unscaledSinceStart += dt;
  clock_.sinceSceneLoad += dt * clock_.scale;

  // 1. First frames.
  StartPending();

  // 2. Input.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->InputPhase();

  // 3. Physics steps.
  clock_.physicsAccumulator += dt * clock_.scale;
  const double step = clock_.physicsStep;
  int steps = 0;
  while (step > 0 && clock_.physicsAccumulator + kStepSlack >= step) {
    // Reached only when yet another step is due. With a 1/3 s frame, a 0.02 s step and the cap of
    // 8, about 0.173 s is left after 0.16 s; fmod keeps about 0.013 s, so slow frames do not pile
    // up steps.
    if (steps == maxPhysicsStepsPerFrame) {
      clock_.physicsAccumulator = std::fmod(clock_.physicsAccumulator, step);  // drop the backlog
      break;
    }
    clock_.inPhysicsStep = true;
    RunHook(Component::kPhysicsHook);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->AfterPhysicsStep();
    clock_.inPhysicsStep = false;
    clock_.physicsAccumulator -= step;
    ++steps;
  }
  if (clock_.physicsAccumulator < 0) clock_.physicsAccumulator = 0;

  // 4. Frame, routines, tweens.
  RunHook(Component::kFrameHook);
  routines_.RunPass(frame_, clock_.sinceStart, clock_.unscaledSinceStart);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->AfterRoutines();

  // 5. Late frame.
  RunHook(Component::kLateHook);

  // 6. Drawing.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->DrawPhase();

  // 7. End of frame.
  ProcessDestroys();
  // Runs after the ordinary destroys, to catch objects that were created in a scene after it was
  // unloaded, then frees the scenes themselves.
  if (!unloading_.empty()) {
    DestroyAllObjectsIn(unloading_);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->EndOfFrame();
}

void Engine::HeldFrame(double dt) {
  clock_.unscaledDelta = static_cast<float>(dt);
  clock_.delta = 0;
  // The physics accumulator and scaled times stay untouched, so no burst of catch-up steps follows
  // when the game resumes.
  clock_.unscaledSinceStart += dt;
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].system->RunsWhileHeld()) systems_[i].system->InputPhase();
  }
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].system->RunsWhileHeld()) systems_[i].system->HeldFrame();
  }
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].system->RunsWhileHeld()) systems_[i].system->DrawPhase();
  }
  ProcessDestroys();
}

void Engine::RunFrames(int count, FrameClock& clock) {
  // The quit flag is checked between frames, so the frame that requests it still runs to its end.
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(clock.NextDelta());
}
