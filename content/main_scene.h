// The main scene: the controllers of the game, assembled in code as an authored scene would be.
#pragma once

#include "content/game_environment.h"

class Scene;

// Builds the main scene's objects and components into `scene`, in the order the game needs them
// created: the save and game controllers first, then input and camera, then the overlay.
void BuildMainScene(Scene& scene, const GameEnvironment& env);

// The parts, each in its own file.
void AddGameControllers(Scene& scene, const GameEnvironment& env);  // game_controllers.cpp
void AddAdsHelper(Scene& scene, const GameEnvironment& env);        // ads.cpp
void AddInputAndCamera(Scene& scene);                                // input_and_camera.cpp
void AddWorldLook(Scene& scene);                                     // world_look.cpp
void AddMenuOverlay(Scene& scene);                                   // menu_overlay.cpp
void AddQAConsole(Scene& scene, const GameEnvironment& env);        // qa_console.cpp
void AddFpsCounter(Scene& scene);                                    // fps_corner.cpp
