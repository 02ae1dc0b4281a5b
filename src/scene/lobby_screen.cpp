#include "data/language_do.h"
#include "engine/scene.h"
#include "scene/credits_texts.h"
#include "scene/night_palette.h"
#include "scene/control_wiring.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/lobby_script.h"

namespace scene {

namespace {

constexpr engine::Color QUIT_SHADE{0.02f, 0.03f, 0.10f, 0.6f};
constexpr engine::Color QUIT_PLATE{0.05f, 0.06f, 0.18f, 0.95f};
constexpr engine::Vec2 QUIT_PLATE_SIZE{440.0f, 270.0f};
constexpr engine::Vec2 QUIT_QUESTION_PLACE{0.0f, -24.0f};
constexpr engine::Vec2 QUIT_QUESTION_SIZE{400.0f, 120.0f};
constexpr float QUIT_QUESTION_FONT_SIZE = 40.0f;

// Over the whole lobby, whose controls the shade keeps from taps while the question stands.
void buildQuitQuestion(engine::SceneObject& lobby, SceneParts& parts) {
    engine::SceneObject& panel = makeShade(lobby, QUIT_PANEL_OBJECT, QUIT_SHADE);
    engine::SceneObject& plate = makeUiObject(panel, QUIT_PLATE_OBJECT, {0.5f, 0.5f}, {0.0f, 0.0f}, QUIT_PLATE_SIZE);
    auto& plateImage = plate.addComponent<engine::UiImage>();
    plateImage.picture = engine::Picture::QuitPanel;
    plateImage.color = QUIT_PLATE;
    engine::SceneObject& question =
        makeUiObject(plate, QUIT_QUESTION_OBJECT, {0.5f, 1.0f}, QUIT_QUESTION_PLACE, QUIT_QUESTION_SIZE);
    addLanguageWords(question, QUIT_QUESTION_FONT_SIZE, &data::LanguageDO::quitQuestion, parts);
    makeControls(plate, QUIT_DIALOG_CONTROLS, parts);
    parts.quitPanel = panel.handle();
    panel.setActive(false);
}

}  // namespace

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
    buildQuitQuestion(lobby, parts);
}

}  // namespace scene
