#include "data/language_do.h"
#include "engine/scene.h"
#include "game/hint_guide.h"
#include "scene/control_wiring.h"
#include "scene/game_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

namespace scene {

namespace {

constexpr engine::Vec2 STEP_COUNTER_POSITION{24.0f, -20.0f};
constexpr engine::Vec2 STEP_COUNTER_SIZE{300.0f, 72.0f};
constexpr float STEP_COUNTER_FONT_SIZE = 26.0f;

// Where the camera, centring the board, leaves room: above the board on a screen held upright,
// below the pause under the level's number; below the level's number in the top left corner of a
// landscape screen, which the board's diamond leaves empty.
constexpr game::NotePlace UPRIGHT_NOTE{{0.5f, 1.0f}, {0.0f, -216.0f}, {600.0f, 150.0f}};
constexpr game::NotePlace LANDSCAPE_NOTE{{0.0f, 1.0f}, {20.0f, -110.0f}, {280.0f, 180.0f}};
constexpr float NOTE_PADDING = 20.0f;
constexpr float NOTE_FONT_SIZE = 26.0f;

// The board shows through, dimmed: the player sees where the level stands.
constexpr engine::Color PAUSE_SHADE{0.02f, 0.03f, 0.10f, 0.62f};
constexpr engine::Vec2 PAUSE_TITLE_PLACE{0.0f, 90.0f};
constexpr engine::Vec2 PAUSE_TITLE_SIZE{460.0f, 110.0f};
constexpr float PAUSE_TITLE_FONT_SIZE = 72.0f;

// The hint's answer where there is no step to show; the hint guide writes its words and stands
// it where the screen's shape leaves room.
void buildHintNote(SceneParts& parts) {
    engine::SceneObject& note = makeUiObject(*parts.gamePanel, GAME_HINT_NOTE_OBJECT, UPRIGHT_NOTE.anchor,
                                             UPRIGHT_NOTE.position, UPRIGHT_NOTE.size);
    auto& label = addWordsOnPlate(note, engine::Picture::HintPanel, engine::Color{0.05f, 0.06f, 0.18f, 0.88f}, "game.hint.words",
                                  NOTE_PADDING);
    label.fontSize = NOTE_FONT_SIZE;
    label.color = MOONLIGHT;
    parts.hintNote = note.handle();
    parts.hintNoteText = engine::handleOf(label);
    parts.uprightNote = UPRIGHT_NOTE;
    parts.landscapeNote = LANDSCAPE_NOTE;
    note.setActive(false);
}

// In front of the game screen's controls, whose taps the shade stops while the level waits.
void buildPausePanel(SceneParts& parts) {
    engine::SceneObject& panel = makeShade(*parts.gamePanel, PAUSE_PANEL_OBJECT, PAUSE_SHADE);
    engine::SceneObject& title = makeUiObject(panel, PAUSE_TITLE_OBJECT, {0.5f, 0.5f}, PAUSE_TITLE_PLACE, PAUSE_TITLE_SIZE);
    addLanguageWords(title, PAUSE_TITLE_FONT_SIZE, &data::LanguageDO::pause, parts).wrap = false;
    makeControls(panel, PAUSE_PANEL_CONTROLS, parts);
    parts.pausePanel = panel.handle();
    panel.setActive(false);
}

// Fades in with the loss's words, under their plate.
void buildTryAgain(SceneParts& parts) {
    auto* fade = parts.gameOverTextCanvas.get();
    if (fade == nullptr) {
        return;
    }
    makeControls(fade->object(), LOSS_TEXT_CONTROLS, parts);
    engine::SceneObject* control = fade->object().findChild(GAME_TRY_AGAIN_OBJECT);
    parts.tryAgainControl = control->handle();
    control->setActive(false);
}

}  // namespace

void buildGameControls(SceneParts& parts) {
    buildHintNote(parts);
    buildTryAgain(parts);
    makeControls(*parts.gamePanel, GAME_CONTROLS, parts);
    // Top left, where the sound control in the top right leaves room; the tutorial's text below.
    engine::SceneObject& counter =
        makeUiObject(*parts.gamePanel, GAME_STEPS_OBJECT, {0.0f, 1.0f}, STEP_COUNTER_POSITION, STEP_COUNTER_SIZE);
    auto& text = counter.addComponent<engine::UiText>();
    text.fontSize = STEP_COUNTER_FONT_SIZE;
    text.alignment = engine::TextAlignment::Left;
    text.wrap = false;
    text.color = MOONLIGHT;
    buildPausePanel(parts);
}

void buildLevelSelectControls(SceneParts& parts) { makeControls(*parts.levelSelect, LEVEL_LIST_CONTROLS, parts); }

}  // namespace scene
