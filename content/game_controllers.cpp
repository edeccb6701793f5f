// Main scene part: save component, game controller, level loading and analytics.
#include "content/main_scene.h"
#include "platform/core/core.h"

void AddGameControllers(Scene& /*scene*/, const GameEnvironment& /*env*/) {}
