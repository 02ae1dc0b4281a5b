#include "scene/control_wiring.h"

#include "animation/credits_animation.h"
#include "animation/game_intro_animation.h"
#include "audio/audio_messages.h"
#include "audio/sound_controller.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/editor_screen.h"
#include "game/game_script.h"
#include "game/hint_guide.h"
#include "scene/scene_parts.h"
#include "screens/control_keys.h"
#include "screens/lobby_script.h"
#include "screens/panel_transition.h"
#include "screens/screens_messages.h"
#include "screens/transition_guard.h"

#include <functional>
#include <string>

namespace scene {

namespace {

constexpr float CONTROL_WORDS_FONT_SIZE = 28.0f;

void addLook(engine::SceneObject& control, const ControlSpec& spec) {
    switch (spec.look) {
    case ControlLook::Image:
    case ControlLook::FadingImage: {
        auto& image = control.addComponent<engine::UiImage>();
        image.picture = spec.picture;
        image.color = spec.color;
        if (spec.look == ControlLook::FadingImage) {
            control.addComponent<engine::UiAlpha>().alpha = 0.0f;
        }
        return;
    }
    case ControlLook::Sprite: {
        auto& sprite = control.addComponent<engine::Sprite>();
        sprite.picture = spec.picture;
        sprite.color = transparent(spec.color);
        return;
    }
    }
}

void addWords(engine::SceneObject& control, const ControlSpec& spec, SceneParts& parts) {
    if (spec.words == nullptr) {
        return;
    }
    const std::string name = std::string(spec.name) + ".label";
    engine::SceneObject& label = makeScreen(control, name.c_str());
    auto& text = label.addComponent<engine::UiText>();
    text.fontSize = CONTROL_WORDS_FONT_SIZE;
    text.color = MOONLIGHT;
    parts.languageTexts.push_back(game::languageText(text, spec.words));
}

template <typename Target>
std::function<void()> call(engine::Handle<Target> target, void (Target::*operation)()) {
    return [target, operation] {
        if (auto* object = target.get()) {
            (object->*operation)();
        }
    };
}

template <typename Target>
engine::Handle<Target> componentOf(const engine::Handle<engine::SceneObject>& object) {
    auto* component = object ? object->template getComponent<Target>() : nullptr;
    return component != nullptr ? engine::handleOf(*component) : engine::Handle<Target>{};
}

// Leaving the lobby through the credits card does what leaving it through the play control does
// on the way: the press sounds, the sound control starts to show, the list opens at the newest
// level.
void openCredits(const engine::Handle<animation::CreditsAnimation>& card) {
    if (auto* target = card.get()) {
        target->send(audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE);
        target->send(audio::AUDIO_BUTTON_ACTIVATE_MESSAGE);
        target->send(screens::LEVEL_SCROLL_RIGHT_MESSAGE);
        target->startAnimation();
    }
}

struct ControlTargets {
    engine::Handle<screens::LobbyScript> lobby;
    engine::Handle<animation::CreditsAnimation> creditsCard;
    engine::Handle<animation::GameIntroAnimation> introCard;
    engine::Handle<game::GameScript> controller;
    engine::Handle<game::HintGuide> hint;
    engine::Handle<audio::SoundController> sound;
    engine::Handle<screens::PanelTransition> transition;
    engine::Handle<game::EditorScreen> editor;
};

// A press on a control that changes screens, in the middle of a fade, would leave two screens
// crossed; undo has its own say on when it acts (also on the way out of a lost level, which is a
// transition), and the cards' and the sound panel's controls answer whenever they show.
std::function<void()> actionOf(ControlAction action, const ControlTargets& t) {
    const auto guarded = [&t](std::function<void()> run) {
        return screens::whenNoTransitionPlays(t.transition, std::move(run));
    };
    switch (action) {
    case ControlAction::LobbyPlay:
        return call(t.lobby, &screens::LobbyScript::lobbyClick);
    case ControlAction::LobbyStore:
        return call(t.lobby, &screens::LobbyScript::taviClick);
    case ControlAction::LobbyCredits:
        return guarded([card = t.creditsCard] { openCredits(card); });
    case ControlAction::LobbyEditor:
        return guarded([editor = t.editor] {
            if (auto* screen = editor.get()) {
                screen->open();
            }
        });
    case ControlAction::EditorBack:
        return call(t.editor, &game::EditorScreen::close);
    case ControlAction::EditorUndo:
        return call(t.editor, &game::EditorScreen::undo);
    case ControlAction::EditorRedo:
        return call(t.editor, &game::EditorScreen::redo);
    case ControlAction::EditorPlay:
        return call(t.editor, &game::EditorScreen::testPlay);
    case ControlAction::EditorKeep:
        return call(t.editor, &game::EditorScreen::keep);
    case ControlAction::CreditsGoLevel:
        return call(t.creditsCard, &animation::CreditsAnimation::clickGoToLevelButton);
    case ControlAction::LevelsBack:
        return guarded(call(t.controller, &game::GameScript::goLobbyPanel));
    case ControlAction::IntroPlay:
        return call(t.introCard, &animation::GameIntroAnimation::playGame);
    case ControlAction::GameHint:
        return guarded(call(t.hint, &game::HintGuide::requestHint));
    case ControlAction::GameLevels:
        return guarded(call(t.controller, &game::GameScript::goLevelPanel));
    case ControlAction::GameRestart:
        return guarded(call(t.controller, &game::GameScript::retryLevel));
    case ControlAction::GameUndo:
        return call(t.controller, &game::GameScript::undo);
    case ControlAction::SoundPanel:
        return call(t.sound, &audio::SoundController::audioPanelOnOff);
    case ControlAction::MusicSwitch:
        return call(t.sound, &audio::SoundController::musicOnOff);
    case ControlAction::SoundSwitch:
        return call(t.sound, &audio::SoundController::soundOnOff);
    case ControlAction::GamePause:
        return guarded(call(t.controller, &game::GameScript::pauseGame));
    case ControlAction::GameResume:
        return call(t.controller, &game::GameScript::resumeGame);
    case ControlAction::GameTryAgain:
        return call(t.controller, &game::GameScript::tryAgain);
    case ControlAction::QuitYes:
        return call(t.controller, &game::GameScript::quitGame);
    case ControlAction::QuitNo:
        return call(t.controller, &game::GameScript::stayInGame);
    }
    return {};
}

}  // namespace

void makeControls(engine::SceneObject& screen, std::span<const ControlSpec> controls, SceneParts& parts) {
    for (const ControlSpec& spec : controls) {
        const std::string name(spec.name);
        engine::SceneObject& control = makeUiObject(screen, name.c_str(), spec.anchor, spec.offset, spec.size);
        addLook(control, spec);
        control.addComponent<engine::Button>();
        addWords(control, spec, parts);
    }
}

engine::SceneObject* controlScreen(const SceneParts& parts, ControlScreen screen) {
    engine::SceneObject* canvas = parts.canvas.get();
    switch (screen) {
    case ControlScreen::Lobby:
        return parts.lobby.get();
    case ControlScreen::LevelList:
        return parts.levelSelect.get();
    case ControlScreen::Game:
        return parts.gamePanel.get();
    case ControlScreen::IntroCard:
        return parts.gameIntroPanel.get();
    case ControlScreen::CreditsCard:
        return canvas != nullptr ? canvas->findChild(CREDITS_PANEL_OBJECT) : nullptr;
    case ControlScreen::SoundControl:
        return parts.soundControlLayer.get();
    case ControlScreen::SoundPanel:
        return canvas != nullptr ? canvas->findChild(AUDIO_PANEL_OBJECT) : nullptr;
    case ControlScreen::Editor:
        return parts.editor.get();
    case ControlScreen::PausePanel:
        return parts.pausePanel.get();
    case ControlScreen::LossText: {
        auto* fade = parts.gameOverTextCanvas.get();
        return fade != nullptr ? &fade->object() : nullptr;
    }
    case ControlScreen::QuitDialog: {
        engine::SceneObject* panel = parts.quitPanel.get();
        return panel != nullptr ? panel->findChild(QUIT_PLATE_OBJECT) : nullptr;
    }
    }
    return nullptr;
}

void wireControls(SceneParts& parts) {
    ControlTargets targets;
    targets.lobby = componentOf<screens::LobbyScript>(parts.lobby);
    if (engine::SceneObject* card = controlScreen(parts, ControlScreen::CreditsCard)) {
        targets.creditsCard = componentOf<animation::CreditsAnimation>(card->handle());
    }
    if (auto* intro = parts.introductionTextImage.get()) {
        targets.introCard = componentOf<animation::GameIntroAnimation>(intro->object().handle());
    }
    targets.controller = componentOf<game::GameScript>(parts.main);
    targets.hint = componentOf<game::HintGuide>(parts.main);
    targets.sound = componentOf<audio::SoundController>(parts.main);
    targets.transition = componentOf<screens::PanelTransition>(parts.main);
    targets.editor = componentOf<game::EditorScreen>(parts.canvas);
    auto& keys = parts.main->addComponent<screens::ControlKeys>();
    for (const ControlList& list : CONTROL_LISTS) {
        engine::SceneObject* screen = controlScreen(parts, list.screen);
        if (screen == nullptr) {
            continue;
        }
        for (const ControlSpec& spec : list.controls) {
            engine::SceneObject* control = screen->findChild(std::string(spec.name));
            auto* button = control != nullptr ? control->getComponent<engine::Button>() : nullptr;
            if (button == nullptr) {
                continue;
            }
            button->addClickHandler(actionOf(spec.action, targets));
            if (spec.key != nullptr) {
                keys.bindings.push_back({spec.key, engine::handleOf(*button)});
            }
        }
    }
}

}  // namespace scene
