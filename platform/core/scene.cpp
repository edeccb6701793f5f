// Scenes: object creation, template instantiation and look-ups.
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

// Owns its objects in creation order and builds new ones, alone or from templates. Both
// Instantiate overloads end in CreateObject, which stores the object through Adopt, links it to
// its parent and then reports it to the engine. Look-ups are linear scans over the same list, so
// the earliest created match wins.
Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
  objects_.push_back(std::move(object));
  return *objects_.back();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  // Erasing shifts the later entries down and so keeps creation order; the objects themselves do
  // not move.
  objects_.erase(it);
  return out;
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
  Scene& target = parent ? parent->object().scene() : *this;
  SceneObject& object = target.Adopt(std::make_unique<SceneObject>(engine_, target, std::move(name)));
  // The active flag and the parent link are set before ObjectCreated, so the engine never sees a
  // half-placed object.
  object.activeSelf_ = active;
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  }
  engine_.ObjectCreated(object);
  return object;
}

SceneObject& Scene::Instantiate(const SceneTemplate& tmpl, Transform* parent) {
  return Instantiate(tmpl, tmpl.position, tmpl.rotation, parent);
}

SceneObject& Scene::Instantiate(const SceneTemplate& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  SceneObject* root = nullptr;
  engine_.Build([&] {
    root = &CreateObject(tmpl.name, parent);
    // The root is placed before the builder runs, so the builder can rely on its position.
    root->transform().SetPositionAndRotation(position, rotation);
    if (tmpl.build) tmpl.build(*root);
  });
  return *root;
}

// Includes inactive roots, unlike the tag and name look-ups.
std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->tag() == tag) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}
