#pragma once
// The objects one part of the scene builder made, for the wiring that joins the parts.

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace scene {

struct SceneParts {
    engine::Handle<engine::SceneObject> main;
    engine::Handle<engine::SceneObject> canvas;
    engine::Handle<engine::SceneObject> platform;
    engine::Handle<engine::SceneObject> lobby;
    engine::Handle<engine::SceneObject> levelSelect;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> gameOver;
    engine::Handle<engine::UiText> tutorialText;
    engine::Handle<engine::SceneObject> tutorialHand;
    engine::Handle<engine::SceneObject> tutorialArrow;
    engine::Handle<engine::UiText> gameOverText;
    engine::Handle<engine::UiAlpha> gameOverTextCanvas;
};

// A full-screen user-interface object under `parent`.
engine::SceneObject& makeScreen(engine::SceneObject& parent, const char* name);
// A user-interface object with a rectangle anchored at one point of its parent.
engine::SceneObject& makeUiObject(engine::SceneObject& parent, const char* name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size);

}  // namespace scene
