// Which UI elements take the pointer: the questions the pointer dispatch asks of the UI model.
#pragma once

class SceneObject;

// The element has a RectTransform and an enabled Image or TextLabel marked as a raycast target.
bool TakesPointer(const SceneObject& element);

// No enabled PanelGroup on the element or above it has interaction switched off.
bool GroupsInteractable(const SceneObject& element);

// An enabled PanelGroup on this very object keeps its subtree from taking the pointer: it does
// not block raycasts, or it is fully transparent.
bool GroupHidesFromPointer(const SceneObject& object);
