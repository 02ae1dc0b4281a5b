#include "engine/scene.h"
#include "scene/credits_texts.h"
#include "scene/night_palette.h"
#include "scene/control_wiring.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/lobby_script.h"

namespace scene {

void buildLobbyScreen(SceneParts& parts) {
    engine::SceneObject& lobby = *parts.lobby;
    auto& script = lobby.addComponent<screens::LobbyScript>();
    script.appId = std::string(STORE_APP_ID);

    // A fifth of the height down: clear of the play control in landscape and of the moon upright;
    // as wide as the name needs, clear of the credits control in the top left corner.
    engine::SceneObject& title = makeUiObject(lobby, "lobby.title", {0.5f, 0.8f}, {0.0f, 0.0f}, {640.0f, 160.0f});
    title.getComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    auto& titleText = title.addComponent<engine::UiText>();
    titleText.text = std::string(GAME_NAME);
    titleText.fontSize = 110.0f;
    titleText.color = MOONLIGHT;

    // Left of the corner where the sound control appears.
    engine::SceneObject& moon = makeUiObject(lobby, "lobby.moon", {1.0f, 1.0f}, {-150.0f, -40.0f}, {130.0f, 130.0f});
    auto& moonImage = moon.addComponent<engine::UiImage>();
    moonImage.picture = engine::Picture::Moon;
    moonImage.color = MOONLIGHT;

    makeControls(lobby, LOBBY_CONTROLS, parts);
}

}  // namespace scene
