// Scene: a set of scene objects loaded together. Creates objects and instantiates templates,
// finds objects by name and tag. A scene template is a builder that fills a fresh object tree.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

class Engine;

// An authored object tree: instantiating it creates a root at the template's own position and
// rotation and lets `build` fill it (children, components, fields). Everything the builder
// creates wakes together after it returns, in creation order, so components see their fields set.
struct SceneTemplate {
  std::string name;
  Vec3 position{};
  Quat rotation{};
  std::function<void(SceneObject& root)> build;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Position in the engine's list of buildable scenes; -1 for scenes made at run time.
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  // A new empty object. With a parent it joins the parent's scene. Created inactive, its
  // components wake when it is first activated.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);

  // A copy of the template at its own position and rotation, or at the given ones.
  SceneObject& Instantiate(const SceneTemplate& tmpl, Transform* parent = nullptr);
  SceneObject& Instantiate(const SceneTemplate& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // Every object of the scene, in creation order (roots and children).
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::vector<SceneObject*> RootObjects() const;
  // The first active object with that tag / name; null when none.
  SceneObject* FindWithTag(std::string_view tag) const;
  SceneObject* Find(std::string_view name) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Transform;

  SceneObject& Adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> Release(SceneObject& object);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};
