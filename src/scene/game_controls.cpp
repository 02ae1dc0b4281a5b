#include "engine/scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

namespace scene {

namespace {

// In the bottom right corner, under the thumb of a phone's holder in either orientation; the
// bottom left is the sleeper's.
void makeControl(engine::SceneObject& game, const char* name, const char* picture, engine::Vec2 position) {
    engine::SceneObject& control = makeUiObject(game, name, {1.0f, 0.0f}, position, {96.0f, 96.0f});
    auto& image = control.addComponent<engine::UiImage>();
    image.picture = picture;
    image.color = DREAM_LAVENDER;
    control.addComponent<engine::Button>();
}

}  // namespace

void buildGameControls(SceneParts& parts) {
    makeControl(*parts.gamePanel, GAME_LEVELS_OBJECT, "levelsButton", {-160.0f, 40.0f});
    makeControl(*parts.gamePanel, GAME_RESTART_OBJECT, "restartButton", {-40.0f, 40.0f});
}

}  // namespace scene
