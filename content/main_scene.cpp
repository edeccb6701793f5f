// The main scene, built in code.
#include "content/main_scene.h"

#include "content/tutorial_panel.h"
#include "platform/core/core.h"

// Hands each part to its own builder, one after another; the frame rate counter comes last and is
// optional.
void BuildMainScene(Scene& scene, const GameEnvironment& env) {
  AddGameControllers(scene, env);
  AddAdsHelper(scene, env);
  AddInputAndCamera(scene);
  AddWorldLook(scene);
  AddMenuOverlay(scene);
  AddTutorialController(scene);
  AddQAConsole(scene, env);
  if (env.showFps) AddFpsCounter(scene);
}
