// Which UI elements take the pointer.
#include "platform/ui/pointer_target.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

// Answers pointer questions from the current state of the components, storing nothing. Taking the
// pointer and hiding from it are judged on the one object given, while interactability is searched
// up through the parents.
bool TakesPointer(const SceneObject& element) {
  if (!element.activeInHierarchy()) return false;
  const auto* rect = element.GetComponent<RectTransform>();
  if (!rect || !rect->isActiveAndEnabled()) return false;
  for (Image* image : element.GetComponents<Image>()) {
    if (image->raycastTarget && image->isActiveAndEnabled()) return true;
  }
  for (TextLabel* label : element.GetComponents<TextLabel>()) {
    if (label->raycastTarget && label->isActiveAndEnabled()) return true;
  }
  return false;
}

bool GroupsInteractable(const SceneObject& element) {
  // Starts at the element itself; one enabled group with interaction off is enough, and a group
  // nearer the element cannot switch it back on.
  for (const Transform* t = &element.transform(); t; t = t->parent()) {
    for (PanelGroup* group : t->object().GetComponents<PanelGroup>()) {
      if (group->isActiveAndEnabled() && !group->interactable) return false;
    }
  }
  return true;
}

bool GroupHidesFromPointer(const SceneObject& object) {
  for (PanelGroup* group : object.GetComponents<PanelGroup>()) {
    // Alpha counts only on this group, not multiplied with those above.
    if (group->isActiveAndEnabled() && (!group->blocksRaycasts || group->alpha <= 0)) return true;
  }
  return false;
}
