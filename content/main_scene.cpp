// The main scene, built in code.
#include "content/main_scene.h"

#include "platform/core/core.h"

void BuildMainScene(Scene& scene, KeyValueStore& /*store*/) {
  scene.CreateObject("Main Camera");
}
