// SceneObject: a named node of a scene with a tag, a layer, an active flag, a transform and an
// ordered list of components. Objects are created through a Scene and removed by Destroy at the
// end of the frame.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class Scene;
class Engine;

class SceneObject : public Object {
 public:
  SceneObject(Engine& engine, Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = (layer >= 0 && layer < 32) ? layer : 0; }

  // Its own flag, and whether it and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const { return engine_; }

  // Adds a component. On an active object outside a scene build it runs OnCreated and OnEnabled
  // inside this call; `setup` runs first, so fields can be set before the component wakes.
  template <class T, class Setup>
  T& AddComponentWith(Setup&& setup) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T& component = *owned;
    setup(component);
    Attach(std::move(owned), HookMaskOf<T>());
    return component;
  }
  template <class T>
  T& AddComponent() {
    return AddComponentWith<T>([](T&) {});
  }

  // The first component of type T (or derived from it) in component order; null when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Searches this object, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->object().template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroy has been requested; the object is still reachable until the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) child->object().CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component, uint8_t hookMask);

  Engine& engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the engine wakes the object
  bool destroyPending_ = false;
  bool awakePending_ = false;       // created in a build that has not ended: flags not worked out
  bool freeing_ = false;            // torn down; its memory goes at the end of the destroy pass
  bool queuedForWake_ = false;      // in the engine's list of objects to wake when the build ends
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
