/*
 * Owns an engine with the game scene in it and drives it frame by frame. Script events gather in
 * pending_, which runFrame hands to the engine and empties, so a key or press counts for one frame
 * only. What must last longer, a pointer held down between its press and release, is kept apart in
 * scriptedPointer_ and added to each frame's input. startLevel, openEditor and clickButton act on
 * the scene at once, without waiting for a frame.
 */
#include "app/game_session.h"

#include "data/run_state.h"
#include "engine/printable_text.h"
#include "engine/ui.h"
#include "data/level_controller.h"
#include "game/editor_screen.h"
#include "game/game_script.h"
#include "scene/game_scene.h"

namespace app {

namespace {

// Searches depth first, an object before its children, and returns the first match. An inactive
// object hides its whole subtree, but a matching name without a clickable button does not end the
// search. Nothing above the starting object is looked at, so the callers also ask
// activeInHierarchy.
engine::Button* clickableButtonNamed(engine::SceneObject& object, std::string_view name) {
    if (!object.activeSelf()) {
        return nullptr;
    }
    if (object.name() == name) {
        if (auto* button = object.getComponent<engine::Button>(); button != nullptr && button->clickable) {
            return button;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (auto* found = clickableButtonNamed(object.child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// The order matters: prepare attaches its sinks before the scene is built, so they are there for
// whatever the building logs, and the pending starts run last, on the complete scene.
GameSession::GameSession(engine::EngineConfig config, const std::function<void(engine::Engine&)>& prepare)
    : engine_(std::make_unique<engine::Engine>(std::move(config))) {
    if (prepare) {
        prepare(*engine_);
    }
    game_ = &scene::buildGameScene(*engine_);
    engine_->scene().runPendingStarts();
}

void GameSession::startLevel(std::int32_t levelNumber) {
    game::GameScript& controller = *game_;
    controller.hideLobbyPanel();
    data::runState(*engine_).selectedLevel = levelNumber;
    const auto& introductions = controller.selectedLanguage.introduction;
    if (auto* text = controller.introCard.introductionText.get()) {
        // Levels count from 1 and the list from 0, so level 3 reads introductions[2]. A level past
        // the list's end gets an empty text; so does level 0, whose index wraps to a huge number.
        const auto index = static_cast<std::size_t>(levelNumber - 1);
        text->text = index < introductions.size() ? introductions[index] : std::string();
    }
    controller.restartGame();
}

game::EditorScreen* GameSession::editor() {
    engine::SceneObject* canvas = engine_->canvas();
    return canvas != nullptr ? canvas->getComponent<game::EditorScreen>() : nullptr;
}

// Does nothing when the canvas has no editor screen.
void GameSession::openEditor(const std::optional<std::string>& levelText) {
    game::EditorScreen* screen = editor();
    if (screen == nullptr) {
        return;
    }
    std::optional<data::LevelDO> level;
    if (levelText) {
        level = data::LevelController::levelFromText(std::string(engine::Resources::PLAYED_LEVEL_PLACE), *levelText);
    }
    screen->open(level);
}

// Flags are only set here and never cleared, so several events of one frame add up, while the same
// key twice in a frame counts once.
void GameSession::addToInput(const ScriptEvent& event, engine::InputSnapshot& input) {
    switch (event.kind) {
        case ScriptEvent::Kind::Key:
            switch (event.key) {
                case ScriptKey::Left: input.leftWentDown = true; break;
                case ScriptKey::Right: input.rightWentDown = true; break;
                case ScriptKey::Up: input.upWentDown = true; break;
                case ScriptKey::Down: input.downWentDown = true; break;
                case ScriptKey::Select: input.selectWentDown = true; break;
                case ScriptKey::Undo: input.undoWentDown = true; break;
                case ScriptKey::Hint: input.hintWentDown = true; break;
                case ScriptKey::Restart: input.restartWentDown = true; break;
                case ScriptKey::Redo: input.redoWentDown = true; break;
                case ScriptKey::NextKind: input.nextKindWentDown = true; break;
                case ScriptKey::PreviousKind: input.previousKindWentDown = true; break;
                case ScriptKey::Pause: input.pauseWentDown = true; break;
            }
            break;
        case ScriptEvent::Kind::Press:
            input.primaryWentDown = true;
            input.primaryDownPosition = event.position;
            scriptedPointer_ = {true, event.position};
            break;
        // Moves the remembered position only; without a press before it, no frame reports the
        // pointer.
        case ScriptEvent::Kind::Move:
            scriptedPointer_.position = event.position;
            break;
        case ScriptEvent::Kind::Release:
            input.primaryWentUp = true;
            input.primaryUpPosition = event.position;
            // The hold ends before runFrame asks for it, so the frame of the release carries the
            // release but no held pointer. A press and release in the same frame give both edges
            // and no hold.
            scriptedPointer_ = {false, event.position};
            break;
        case ScriptEvent::Kind::Click: {
            engine::SceneObject* canvas = engine_->canvas();
            engine::Button* button = canvas != nullptr ? clickableButtonNamed(*canvas, event.buttonName) : nullptr;
            const auto* rect = button != nullptr ? button->object().getComponent<engine::UiRect>() : nullptr;
            if (rect == nullptr || !button->object().activeInHierarchy()) {
                throw ScriptError("frame " + std::to_string(event.frame) + ": no active, clickable button named " +
                                  engine::quoteText(event.buttonName));
            }
            // Laid out afresh so that the centre read below fits the scene as it is now. At a
            // scale of 0.5, a centre at (400, 300) becomes the pixel (200, 150).
            engine::layoutUi(*canvas, engine_->canvasSize());
            input.primaryWentDown = true;
            input.primaryWentUp = true;
            // The button's centre is in interface units; input comes in screen pixels.
            input.primaryDownPosition = rect->centre() * engine_->uiScale();
            input.primaryUpPosition = rect->centre() * engine_->uiScale();
            break;
        }
    }
}

// With nothing held the input stays untouched, so a pointer gathered by the window is kept.
void GameSession::holdScriptedPointer(engine::InputSnapshot& input) const {
    if (scriptedPointer_.held) {
        input.primaryHeld = true;
        input.primaryPosition = scriptedPointer_.position;
    }
}

bool GameSession::clickButton(std::string_view name) {
    engine::SceneObject* canvas = engine_->canvas();
    engine::Button* button = canvas != nullptr ? clickableButtonNamed(*canvas, name) : nullptr;
    if (button == nullptr || !button->object().activeInHierarchy()) {
        return false;
    }
    // Goes straight to the button, without layout, pointer position or a frame's input.
    button->click();
    return true;
}

void GameSession::runFrame(float dt) {
    holdScriptedPointer(pending_);
    engine_->setInput(pending_);
    // Emptied before the frame runs, so an event applied during the frame belongs to the next one.
    pending_ = engine::InputSnapshot{};
    engine_->frame(dt);
}

}  // namespace app
