// The settings corner of the menu overlay: the settings button (a gear) in the top-left corner
// and, below it, the panel with the vibration and sound toggles.
#pragma once

class SceneObject;
class SettingsUI;

// Builds the corner under `overlay` (an object on the overlay's canvas) and returns its SettingsUI.
SettingsUI& AddSettingsPanel(SceneObject& overlay);
