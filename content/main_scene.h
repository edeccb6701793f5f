// The main scene: the controllers of the game, assembled in code as an authored scene would be.
#pragma once

class Scene;
class KeyValueStore;

// Builds the main scene's objects and components into `scene`, in the order the game needs them
// created. `store` is the key-value store the save and analytics components use.
void BuildMainScene(Scene& scene, KeyValueStore& store);
