// The engine's destroy pass: Destroy marks a component or a whole tree and stops its routines at
// once; ProcessDestroys, run by the frame, disables what was marked, tells it OnDestroyed and frees it.
#include "platform/core/engine.h"

#include <algorithm>
#include <memory>
#include <vector>

void Engine::Destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  std::vector<SceneObject*> pending{&object};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    o->destroyPending_ = true;
    // Routines end at once: nothing of a host that is going away runs again.
    for (const auto& c : o->components_) routines_.StopAll(*c);
    for (Transform* child : o->transform_.children_) pending.push_back(&child->object());
  }
  destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  routines_.StopAll(component);
  destroyComponents_.emplace_back(&component);
}

void Engine::TearDownComponent(Component& c) {
  DeactivateComponent(c);
  if (c.created_) {
    c.created_ = false;  // OnDestroyed runs once
    c.OnDestroyed();
  }
}

void Engine::TearDown(SceneObject& root) {
  // Everything in the tree is disabled before anything in it is destroyed.
  if (root.activeInHierarchy_) DeactivateTree(root);
  std::vector<SceneObject*> order{&root};
  for (size_t i = 0; i < order.size(); ++i) {
    for (Transform* child : order[i]->transform_.children_) order.push_back(&child->object());
  }
  for (SceneObject* o : order) {
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) TearDownComponent(*o->components_[i]);
  }
}

void Engine::FreeTree(SceneObject& root) {
  if (Transform* parent = root.transform_.parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform_), siblings.end());
    for (Transform* t = parent; t; t = t->parent_) t->watchersInTree_ -= root.transform_.watchersInTree_;
    root.transform_.parent_ = nullptr;
    root.transform_.MarkStale();  // a root now, for whatever still asks before it is freed
  }
  std::vector<SceneObject*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i) {
    for (Transform* child : tree[i]->transform_.children_) tree.push_back(&child->object());
  }
  for (SceneObject* o : tree) o->freeing_ = true;
}

void Engine::SweepFreed() {
  // One pass per scene takes out every object marked by FreeTree, keeping creation order.
  std::vector<std::unique_ptr<SceneObject>> freed;
  auto sweep = [&freed](Scene& s) {
    auto& list = s.objects_;
    auto keep = std::stable_partition(list.begin(), list.end(), [](const auto& o) { return !o->freeing_; });
    for (auto it = keep; it != list.end(); ++it) freed.push_back(std::move(*it));
    list.erase(keep, list.end());
  };
  sweep(*persistent_);
  for (auto& s : loaded_) sweep(*s);
  for (auto& s : unloading_) sweep(*s);
  // Children were listed after their parents: free from the back.
  while (!freed.empty()) freed.pop_back();
}

void Engine::ProcessDestroys() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      TearDownComponent(*c);
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyObjects_);
    for (const auto& ref : objects) {
      if (SceneObject* o = ref.Get()) TearDown(*o);
    }
    bool anyFreed = false;
    for (const auto& ref : objects) {
      if (SceneObject* o = ref.Get()) {
        FreeTree(*o);
        anyFreed = true;
      }
    }
    if (anyFreed) SweepFreed();
  }
}

void Engine::DestroyAllObjects() {
  for (int pass = 0; pass < 4; ++pass) {
    bool any = false;
    auto destroyRoots = [&](Scene& s) {
      for (SceneObject* root : s.RootObjects()) {
        Destroy(*root);
        any = true;
      }
    };
    for (auto& s : unloading_) destroyRoots(*s);
    for (auto& s : loaded_) destroyRoots(*s);
    destroyRoots(*persistent_);
    if (!any) break;
    ProcessDestroys();
  }
  unloading_.clear();
}

void Engine::DestroyAllObjectsIn(std::vector<std::unique_ptr<Scene>>& scenes) {
  // Objects created in a scene while it was being unloaded still get their hooks.
  for (auto& s : scenes) {
    for (SceneObject* root : s->RootObjects()) Destroy(*root);
  }
  ProcessDestroys();
  scenes.clear();
}

void Destroy(SceneObject& object) { object.engine().Destroy(object); }
void Destroy(Component& component) { component.object().engine().Destroy(component); }
