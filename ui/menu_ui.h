// MenuUI: the menu overlay. It registers as the single instance at creation (the first one
// stays) and holds the panels that the level's outcome opens.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "ui/canvas_group_ui.h"

class SceneObject;

class MenuUI : public Component {
 public:
  static MenuUI* Instance;

  Ref<CanvasGroupUI> winUI;     // the win panel
  Ref<CanvasGroupUI> loseUI;    // the lose panel
  Ref<SceneObject> shopButton;  // shown while the runner waits for the first drag

  void OnCreated() override;
  void OnDestroyed() override;
};
