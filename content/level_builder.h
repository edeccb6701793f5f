// The level builder: turns a level read from its file into a level template (for the template
// level source) or fills a level scene with it (for the scene level source). Both lay the same
// course: the runner kit at the start, the road pieces with their walls on the "Wall" layer, a
// turn marker before every corner, and the objects at their distances and offsets.
#pragma once

#include <memory>
#include <vector>

#include "content/level_data.h"
#include "platform/core/scene.h"

// A template whose copy is the whole level under one root named after the level.
SceneTemplate LevelTemplate(std::shared_ptr<const LevelData> level);
std::vector<SceneTemplate> LevelTemplates(const std::vector<LevelData>& levels);

// Builds the level into `root` (a fresh object at the origin).
void BuildLevel(SceneObject& root, const LevelData& level);

// Registers one build list scene per level after the scenes already registered (the main scene
// first), each holding the level under one root; returns the first level scene's position.
class Engine;
int RegisterLevelScenes(Engine& engine, const std::vector<LevelData>& levels);
