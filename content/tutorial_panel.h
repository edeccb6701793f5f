// The tutorial's content: the hint panel every level carries, and the controller of the main
// scene that decides when its hints play.
#pragma once

class Scene;
class SceneObject;

namespace Quorix::UI {
class Tutorial;
}

// Builds the level's hint panel on `canvas` (a level canvas): a fading panel that takes no
// pointer, holding the hints of the first level (the hand that holds and slides, with the typed
// "Swipe to steer" above it), hidden until the tutorial controller plays them. Hand the result
// to LevelController::tutorial.
Quorix::UI::Tutorial& BuildTutorialPanel(SceneObject& canvas);

// The main scene's TutorialController.
void AddTutorialController(Scene& scene);
