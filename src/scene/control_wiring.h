#pragma once
// Controls made from their lists (control_lists.h) and their actions bound: the one place a
// control's declaration becomes objects and a press becomes an operation.

#include "engine/scene_object.h"
#include "scene/control_lists.h"

#include <span>

namespace scene {

struct SceneParts;

// Makes each control of `controls` under `screen`: its rectangle, its picture and a button, and
// its words (handed to the game controller through `parts`).
void makeControls(engine::SceneObject& screen, std::span<const ControlSpec> controls, SceneParts& parts);

// The object a screen's controls stand under, once the scene is built; nullptr where that screen
// is not part of the scene.
engine::SceneObject* controlScreen(const SceneParts& parts, ControlScreen screen);

// Binds every listed control's action, once every part and the main object's components exist.
void wireControls(SceneParts& parts);

}  // namespace scene
