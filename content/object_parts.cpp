// Small builders for authored objects.
#include "content/object_parts.h"

#include "platform/core/core.h"

// Creates objects in the parent's own scene; Shape starts from Child and adds a coloured mesh.
SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 localPosition, float yaw, bool active) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform(), active);
  o.transform().SetLocalPosition(localPosition);
  // A yaw of 0 leaves the new object's rotation untouched.
  if (yaw != 0) o.transform().SetLocalEulerAngles({0, yaw, 0});
  return o;
}

SceneObject& Shape(SceneObject& parent, const std::string& name, PrimitiveMesh mesh, Vec3 localPosition, Vec3 size,
                   Color color, bool unlit) {
  SceneObject& o = Child(parent, name, localPosition);
  // The size is the local scale, so anything parented to a shape is scaled with it.
  o.transform().SetLocalScale(size);
  o.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
    r.mesh = mesh;
    r.material.color = color;
    r.material.unlit = unlit;
  });
  return o;
}
