// Component: the base of all behaviour. The engine calls the hooks below at fixed moments; the
// order is written down and enforced once, in engine.cpp.
//
// Lifecycle, in order:
// - OnCreated: once, when the component first becomes part of an active object (inside the call
//   that creates it, or when its object is first activated). Runs even if the component itself
//   is disabled.
// - OnEnabled: each time it becomes enabled on an active object (right after OnCreated the first
//   time).
// - OnFirstFrame: once, at the start of the next frame in which it is enabled, before any
//   physics step or OnFrame of that frame.
// - OnPhysicsStep (every physics step), OnFrame (every frame), OnLateFrame (every frame after
//   all OnFrame): only after OnFirstFrame, and only while enabled on an active object.
// - OnDisabled: each time it stops being enabled on an active object. Its routines stop.
// - OnDestroyed: once, when the engine removes it (after OnDisabled), if OnCreated ran.
// - OnTriggerContact: when one of its object's colliders begins to overlap another.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Hooks, called by the engine only.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerContact(Collider& /*other*/) {}

  SceneObject& object() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled on an object that is active in the hierarchy, and created.
  bool isActiveAndEnabled() const { return running_; }

  template <class T>
  T* GetComponent() const;

  // Routines hosted by this component. Starting runs the first step inside the call. A host
  // that is not active and enabled starts nothing (a warning is logged) and returns an empty
  // handle. Stopping destroys the routine: none of its remaining steps run.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // "Kind on \"object name\"", for log lines about this component.
  std::string Describe() const;
  // The component's kind, for log lines; derived components may override it.
  virtual const char* KindName() const;

 private:
  friend class SceneObject;
  friend class Engine;
  friend class RoutineScheduler;

  enum Hook : uint8_t { kPhysicsHook = 0, kFrameHook = 1, kLateHook = 2, kHookCount = 3 };

  SceneObject* object_ = nullptr;
  uint8_t hookMask_ = 0;           // which per-step hooks the concrete class overrides
  bool enabled_ = true;            // the component's own switch
  bool created_ = false;           // OnCreated has run
  bool started_ = false;           // OnFirstFrame has run
  bool running_ = false;           // enabled on an active object, and created
  bool destroyPending_ = false;    // removed at the end of this frame
  bool pendingStart_ = false;      // queued for OnFirstFrame
  int32_t hookIndex_[kHookCount] = {-1, -1, -1};  // position in the engine's hook lists
  uint32_t firstRoutine_ = 0;      // head of this host's routine list (0: none)
};

// Which per-step hooks a component class overrides, found at compile time so that the engine
// only calls the hooks that do something.
template <class T>
constexpr uint8_t HookMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= 1u << 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= 1u << 1;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= 1u << 2;
  return mask;
}
