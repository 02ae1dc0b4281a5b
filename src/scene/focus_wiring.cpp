#include "scene/focus_wiring.h"

#include "engine/scene_object.h"
#include "engine/ui.h"
#include "scene/control_lists.h"
#include "scene/control_wiring.h"
#include "scene/ending_scene.h"
#include "scene/scene_parts.h"
#include "screens/focus_navigation.h"
#include "screens/panel_transition.h"

#include <algorithm>
#include <vector>

namespace scene {

namespace {

engine::Handle<engine::Button> buttonNamed(engine::SceneObject& screen, std::string_view name) {
    engine::SceneObject* object = screen.findChild(name);
    auto* button = object != nullptr ? object->getComponent<engine::Button>() : nullptr;
    return button != nullptr ? engine::handleOf(*button) : engine::Handle<engine::Button>{};
}

// The screen's own controls in their focus order, then the sound control where it joins the ring.
std::vector<engine::Handle<engine::Button>> ring(const SceneParts& parts, ControlScreen screen, bool withSoundControl) {
    std::vector<std::pair<int, engine::Handle<engine::Button>>> ordered;
    const auto add = [&ordered, &parts](ControlScreen from) {
        engine::SceneObject* object = controlScreen(parts, from);
        const auto list = std::find_if(CONTROL_LISTS.begin(), CONTROL_LISTS.end(),
                                       [from](const ControlList& entry) { return entry.screen == from; });
        if (object == nullptr || list == CONTROL_LISTS.end()) {
            return;
        }
        for (const ControlSpec& spec : list->controls) {
            ordered.emplace_back(spec.focusOrder, buttonNamed(*object, spec.name));
        }
    };
    add(screen);
    if (withSoundControl) {
        add(ControlScreen::SoundControl);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::Handle<engine::Button>> buttons;
    for (auto& entry : ordered) {
        buttons.push_back(entry.second);
    }
    return buttons;
}

}  // namespace

void wireFocusNavigation(SceneParts& parts) {
    engine::SceneObject& main = *parts.main;
    engine::SceneObject& canvas = *parts.canvas;
    auto& navigation = main.addComponent<screens::FocusNavigation>();
    if (auto* transition = main.getComponent<screens::PanelTransition>()) {
        navigation.panelTransition = engine::handleOf(*transition);
    }
    // The sound panel opens over any screen, so it comes first.
    if (engine::SceneObject* panel = controlScreen(parts, ControlScreen::SoundPanel)) {
        screens::FocusNavigation::FocusGroup sound;
        sound.screen = panel->handle();
        sound.buttons = ring(parts, ControlScreen::SoundPanel, false);
        sound.startAt = sound.buttons.empty() ? engine::Handle<engine::Button>{} : sound.buttons.front();
        navigation.groups.push_back(sound);
    }
    // The quit's question stands over the lobby; the focus starts on staying.
    if (engine::SceneObject* plate = controlScreen(parts, ControlScreen::QuitDialog)) {
        screens::FocusNavigation::FocusGroup quit;
        quit.screen = parts.quitPanel;
        quit.buttons = ring(parts, ControlScreen::QuitDialog, false);
        quit.startAt = buttonNamed(*plate, QUIT_NO_OBJECT);
        navigation.groups.push_back(quit);
    }
    // The pause holds the game screen, which has no ring of its own; the focus starts on playing on.
    if (engine::SceneObject* pause = controlScreen(parts, ControlScreen::PausePanel)) {
        screens::FocusNavigation::FocusGroup paused;
        paused.screen = pause->handle();
        paused.buttons = ring(parts, ControlScreen::PausePanel, false);
        paused.startAt = buttonNamed(*pause, PAUSE_RESUME_OBJECT);
        navigation.groups.push_back(paused);
    }
    // The focus starts on the play control.
    screens::FocusNavigation::FocusGroup lobby;
    lobby.screen = parts.lobby;
    lobby.buttons = ring(parts, ControlScreen::Lobby, true);
    lobby.startAt = buttonNamed(*parts.lobby, LOBBY_PLAY_OBJECT);
    navigation.groups.push_back(lobby);
    // The level buttons first, the focus on the newest open level; right of it, past the levels
    // still closed, the list's own controls.
    screens::FocusNavigation::FocusGroup levels;
    levels.screen = parts.levelSelect;
    levels.buttons = parts.levelButtons;
    levels.startWithin = parts.levelButtons.size();
    const auto own = ring(parts, ControlScreen::LevelList, true);
    levels.buttons.insert(levels.buttons.end(), own.begin(), own.end());
    levels.scroll = parts.levelScrollRect;
    navigation.groups.push_back(levels);
    navigation.covers.push_back(parts.gameIntroPanel);
    for (const char* card : {CREDITS_PANEL_OBJECT, SCROLLING_CREDITS_OBJECT}) {
        if (engine::SceneObject* object = canvas.findDescendant(card)) {
            navigation.covers.push_back(object->handle());
        }
    }
}

}  // namespace scene
