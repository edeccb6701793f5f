// SceneLevelsProvider: a level source that keeps every level in a scene of its own. The build
// list holds the main scene at position 0 and one scene per level after it, so level index i is
// build position i + 1. A load unloads every level scene next to the main scene, one at a time,
// then loads the requested one additively; each step waits for the engine's asynchronous scene
// operation, so a load spreads over several frames. OnLevelLoaded follows one frame after the
// new scene is in place.
//
// A load the engine refuses (a build position without a scene, or a reload before any load)
// leaves the engine's error line and raises no OnLevelLoaded: the view stays covered, as with
// the template source.
#pragma once

#include <cstdint>

#include "game/i_level_provider.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

class SceneLevelsProvider : public Component, public ILevelProvider {
 public:
  bool activateNewScene = false;  // make the newly loaded level scene the active scene
  int32_t currentScene = -1;      // build position of the level scene last requested

  // Scenes in the build list minus the main scene.
  int LevelsCount() const override;
  // Both start their routine on this component and return at once.
  void LoadLevel(int32_t number) override;
  void Reload() override;

  const char* KindName() const override { return "SceneLevelsProvider"; }

 private:
  Routine LoadRoutine(int32_t number);
  Routine ReloadRoutine();
  Routine SceneLoadStep();

  bool lastLoadFailed_ = false;  // set by SceneLoadStep
};
