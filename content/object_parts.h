// Small builders for authored objects: empty children and primitive shapes under a parent.
#pragma once

#include <string>

#include "platform/graphics/mesh_renderer.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

class SceneObject;

// An empty child at a local position (and yaw, degrees).
SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 localPosition = {}, float yaw = 0,
                   bool active = true);
// A child drawn as a primitive, centred at `localPosition`, scaled to `size`.
SceneObject& Shape(SceneObject& parent, const std::string& name, PrimitiveMesh mesh, Vec3 localPosition, Vec3 size,
                   Color color, bool unlit = false);
