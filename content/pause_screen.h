// The pause screen's look: a dimmed canvas over everything with "Paused" and "Tap to continue".
#pragma once

class Scene;
class SceneObject;

// Shows the pause screen in `scene` unless one is shown already; returns it.
SceneObject& ShowPauseScreen(Scene& scene);
