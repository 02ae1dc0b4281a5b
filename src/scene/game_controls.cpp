#include "engine/scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

namespace scene {

namespace {

// In the bottom right corner, under the thumb of a phone's holder in either orientation; the
// bottom left is the sleeper's.
void makeControl(engine::SceneObject& screen, const char* name, const char* picture, engine::Vec2 position) {
    engine::SceneObject& control = makeUiObject(screen, name, {1.0f, 0.0f}, position, {96.0f, 96.0f});
    auto& image = control.addComponent<engine::UiImage>();
    image.picture = picture;
    image.color = DREAM_LAVENDER;
    control.addComponent<engine::Button>();
}

constexpr engine::Vec2 CORNER_POSITION{-40.0f, 40.0f};
constexpr engine::Vec2 BESIDE_CORNER_POSITION{-160.0f, 40.0f};
constexpr engine::Vec2 UNDO_POSITION{-280.0f, 40.0f};
constexpr engine::Vec2 STEP_COUNTER_POSITION{24.0f, -20.0f};
constexpr engine::Vec2 STEP_COUNTER_SIZE{300.0f, 72.0f};
constexpr float STEP_COUNTER_FONT_SIZE = 26.0f;
constexpr engine::Vec2 HINT_POSITION{-400.0f, 40.0f};

// Above the row of controls, across the screen but for a margin, no wider than reads well.
constexpr float NOTE_SIDE_MARGIN = 0.05f;
constexpr float NOTE_WIDEST = 900.0f;
constexpr float NOTE_FOOT = 150.0f;
constexpr float NOTE_HEIGHT = 96.0f;
constexpr float NOTE_PADDING = 20.0f;

// The hint's answer where there is no step to show; the hint guide writes its words.
void buildHintNote(SceneParts& parts) {
    engine::SceneObject& note =
        makeUiObject(*parts.gamePanel, GAME_HINT_NOTE_OBJECT, {0.5f, 0.0f}, {0.0f, NOTE_FOOT}, {0.0f, NOTE_HEIGHT});
    stretchAcross(note, NOTE_SIDE_MARGIN, NOTE_WIDEST);
    auto& label = addWordsOnPlate(note, "hintPanel", engine::Color{0.05f, 0.06f, 0.18f, 0.88f}, "game.hint.words",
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
    makeControl(*parts.gamePanel, GAME_HINT_OBJECT, "hintButton", HINT_POSITION);
    makeControl(*parts.gamePanel, GAME_LEVELS_OBJECT, "levelsButton", BESIDE_CORNER_POSITION);
    makeControl(*parts.gamePanel, GAME_RESTART_OBJECT, "restartButton", CORNER_POSITION);
    makeControl(*parts.gamePanel, GAME_UNDO_OBJECT, "undoButton", UNDO_POSITION);
    // Top left, where the sound control in the top right leaves room; the tutorial's text below.
    engine::SceneObject& counter =
        makeUiObject(*parts.gamePanel, GAME_STEPS_OBJECT, {0.0f, 1.0f}, STEP_COUNTER_POSITION, STEP_COUNTER_SIZE);
    auto& text = counter.addComponent<engine::UiText>();
    text.fontSize = STEP_COUNTER_FONT_SIZE;
    text.alignment = engine::TextAlignment::Left;
    text.wrap = false;
    text.color = MOONLIGHT;
}

// A touch screen has no Escape: without this control the lobby and the credits could not be
// reached again once the level list showed.
void buildLevelSelectControls(SceneParts& parts) {
    makeControl(*parts.levelSelect, LEVELS_BACK_OBJECT, "backButton", CORNER_POSITION);
}

}  // namespace scene
