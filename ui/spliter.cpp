// Spliter: children out to the scene's root.
#include "ui/spliter.h"

#include <vector>

#include "platform/core/scene_object.h"

void Spliter::OnFrame() {
  const std::vector<Transform*> children = transform().children();  // a copy: detaching changes the list
  for (Transform* child : children) child->SetParent(nullptr);
}
