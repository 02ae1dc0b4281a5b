/*
 * Fills the existing lobby object with its script, title, moon and two picture buttons. A click
 * goes from the button's handler through a handle to the script, which does the work; nothing here
 * reacts by itself. parts.lobby must be set before the call, since it is dereferenced at once.
 */
#include "engine/scene.h"
#include "scene/credits_texts.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/lobby_script.h"

namespace scene {

namespace {

engine::Button& addPictureButton(engine::SceneObject& object, const char* picture, engine::Color color) {
    auto& image = object.addComponent<engine::UiImage>();
    image.picture = picture;
    image.color = color;
    return object.addComponent<engine::Button>();
}

}  // namespace

void buildLobbyScreen(SceneParts& parts) {
    engine::SceneObject& lobby = *parts.lobby;
    auto& script = lobby.addComponent<screens::LobbyScript>();
    script.appId = std::string(STORE_APP_ID);
    // The handlers outlive this function, so they keep a copy of this handle rather than a
    // reference, and a click does nothing once the script is gone.
    const auto lobbyScript = engine::handleOf(script);

    // A fifth of the height down: clear of the play control in landscape and of the moon upright.
    engine::SceneObject& title = makeUiObject(lobby, "lobby.title", {0.5f, 0.8f}, {0.0f, 0.0f}, {900.0f, 160.0f});
    // Centres the title on the 0.8 line. With the pivot makeUiObject gives, 0.8 of the 160-unit
    // height would lie below that line and the title's centre 48 units under it.
    title.getComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    auto& titleText = title.addComponent<engine::UiText>();
    titleText.text = std::string(GAME_NAME);
    titleText.fontSize = 110.0f;
    titleText.color = MOONLIGHT;

    // Left of the corner where the sound control appears.
    engine::SceneObject& moon = makeUiObject(lobby, "lobby.moon", {1.0f, 1.0f}, {-150.0f, -40.0f}, {130.0f, 130.0f});
    auto& moonImage = moon.addComponent<engine::UiImage>();
    moonImage.picture = "moon";
    moonImage.color = MOONLIGHT;

    engine::SceneObject& play = makeUiObject(lobby, LOBBY_PLAY_OBJECT, {0.5f, 0.5f}, {0.0f, -40.0f}, {220.0f, 220.0f});
    addPictureButton(play, "playButton", DREAM_LAVENDER).addClickHandler([lobbyScript] {
        if (auto* target = lobbyScript.get()) {
            target->lobbyClick();
        }
    });

    // Pivot and anchor are both the lower right corner, so the button's right edge stands 110
    // units in from the side and its bottom edge 90 units up.
    engine::SceneObject& store = makeUiObject(lobby, LOBBY_STORE_OBJECT, {1.0f, 0.0f}, {-110.0f, 90.0f}, {120.0f, 120.0f});
    addPictureButton(store, "storeButton", DUSK_VIOLET).addClickHandler([lobbyScript] {
        if (auto* target = lobbyScript.get()) {
            target->taviClick();
        }
    });
}

}  // namespace scene
