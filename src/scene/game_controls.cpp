#include "engine/scene.h"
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

// Above the row of controls, across the screen but for the corner's column at each side, no
// wider than reads well.
constexpr float NOTE_WIDEST = 900.0f;
constexpr float NOTE_FOOT = 150.0f;
constexpr float NOTE_HEIGHT = 96.0f;
// Taller on a screen held upright, where the corner's column leaves the note narrow and its words
// wrap into more lines: 96 units on the 720-unit reference screen, 10 more for every 100 more.
constexpr float NOTE_HEIGHT_SHARE = 0.1f;
constexpr float NOTE_PADDING = 20.0f;

// The hint's answer where there is no step to show; the hint guide writes its words.
void buildHintNote(SceneParts& parts) {
    engine::SceneObject& note =
        makeUiObject(*parts.gamePanel, GAME_HINT_NOTE_OBJECT, {0.5f, 0.0f}, {0.0f, NOTE_FOOT}, {0.0f, NOTE_HEIGHT});
    stretchAcross(note, 0.0f, NOTE_WIDEST);
    auto* rect = note.getComponent<engine::UiRect>();
    rect->sizeDelta.x = -2.0f * CORNER_COLUMN_WIDTH;
    rect->anchorMax.y = NOTE_HEIGHT_SHARE;
    rect->sizeDelta.y = NOTE_HEIGHT - NOTE_HEIGHT_SHARE * REFERENCE_CANVAS_SIZE.y;
    auto& label = addWordsOnPlate(note, engine::Picture::HintPanel, engine::Color{0.05f, 0.06f, 0.18f, 0.88f}, "game.hint.words",
                                  NOTE_PADDING);
    label.fontSize = 30.0f;
    label.color = MOONLIGHT;
    parts.hintNote = note.handle();
    parts.hintNoteText = engine::handleOf(label);
    note.setActive(false);
}

}  // namespace

void buildGameControls(SceneParts& parts) {
    buildHintNote(parts);
    makeControls(*parts.gamePanel, GAME_CONTROLS, parts);
    // Top left, where the sound control in the top right leaves room; the tutorial's text below.
    engine::SceneObject& counter =
        makeUiObject(*parts.gamePanel, GAME_STEPS_OBJECT, {0.0f, 1.0f}, STEP_COUNTER_POSITION, STEP_COUNTER_SIZE);
    auto& text = counter.addComponent<engine::UiText>();
    text.fontSize = STEP_COUNTER_FONT_SIZE;
    text.alignment = engine::TextAlignment::Left;
    text.wrap = false;
    text.color = MOONLIGHT;
}

void buildLevelSelectControls(SceneParts& parts) { makeControls(*parts.levelSelect, LEVEL_LIST_CONTROLS, parts); }

}  // namespace scene
