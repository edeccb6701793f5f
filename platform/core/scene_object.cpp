// Scene objects: activation and component attachment go through the engine.
#include "platform/core/scene_object.h"

#include "platform/core/engine.h"

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components go before the transform they point at.
  while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool active) { engine_.SetObjectActive(*this, active); }

void SceneObject::Attach(std::unique_ptr<Component> component, uint8_t hookMask) {
  Component& c = *component;
  c.object_ = this;
  c.hookMask_ = hookMask;
  components_.push_back(std::move(component));
  engine_.ComponentAttached(c);
}
