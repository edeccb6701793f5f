// MenuUI: the menu overlay. It registers as the single instance at creation (the first one
// stays) and holds the panels that the level's outcome opens; the game layer reaches them as
// the registered LevelEndPanels. While a level loads it covers the
// view with its black cover and makes the restart control non-interactable; once the level is
// in place the cover fades out over 0.2 seconds. The cover never takes the pointer, so it never
// swallows the drag that steers the runner.
#pragma once

#include "game/game_panels.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/canvas_group_ui.h"

class SceneObject;

class MenuUI : public Component, public LevelEndPanels {
 public:
  static MenuUI* Instance;

  Ref<Component> settingsUI;    // the settings panel; not used by the overlay itself
  Ref<CanvasGroupUI> winUI;     // the win panel
  Ref<CanvasGroupUI> loseUI;    // the lose panel
  Ref<Image> blackImage;        // the black cover spanning the view
  Ref<Button> restartButton;    // non-interactable while a level loads
  Ref<SceneObject> shopButton;  // shown while the runner waits for the first drag

  // Listener of the game controller's OnInitComplite: adds the level-end and loading listeners.
  void Init();
  // Opens the win panel when the player won, the lose panel otherwise.
  void OnLevelEnd(bool playerWon);
  bool ShowWinPanel() override;
  bool ShowLosePanel() override;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "MenuUI"; }

 private:
  void KeepCoverOffThePointer();
  void OnLevelLoadingStart();
  void OnLevelLoaded();
};
