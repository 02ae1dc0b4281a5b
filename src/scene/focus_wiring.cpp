/*
 * Describes the screens to the focus navigation as groups of button handles, plus a list of
 * covering cards. Controls are mostly looked up by object name, so the screens must be built
 * before this runs. A control that is not found leaves an empty handle in its group, while a sound
 * panel or credits card that is not found is left out altogether.
 */
#include "scene/focus_wiring.h"

#include "engine/scene_object.h"
#include "engine/ui.h"
#include "scene/ending_scene.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "scene/sound_panel.h"
#include "screens/focus_navigation.h"
#include "screens/panel_transition.h"

#include <initializer_list>

namespace scene {

namespace {

// Gives an empty handle both when no object has the name and when the object has no Button, so
// callers need no check of their own.
engine::Handle<engine::Button> buttonNamed(engine::SceneObject& root, const char* name) {
    engine::SceneObject* object = root.findDescendant(name);
    auto* button = object != nullptr ? object->getComponent<engine::Button>() : nullptr;
    return button != nullptr ? engine::handleOf(*button) : engine::Handle<engine::Button>{};
}

// The buttons keep the order of the names, and a missing one still takes its place: three names
// give three entries. The start control is looked up separately, so it should be one of the names.
screens::FocusNavigation::FocusGroup namedGroup(engine::SceneObject& screen, std::initializer_list<const char*> names,
                                                const char* start) {
    screens::FocusNavigation::FocusGroup group;
    group.screen = screen.handle();
    for (const char* name : names) {
        group.buttons.push_back(buttonNamed(screen, name));
    }
    group.startAt = buttonNamed(screen, start);
    return group;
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
    if (engine::SceneObject* panel = canvas.findDescendant(AUDIO_PANEL_OBJECT)) {
        navigation.groups.push_back(namedGroup(*panel, {AUDIO_MUSIC_OBJECT, AUDIO_SOUND_OBJECT}, AUDIO_MUSIC_OBJECT));
    }
    // Left to right and top to bottom as they stand; the focus starts on the play control.
    navigation.groups.push_back(
        namedGroup(*parts.lobby, {LOBBY_CREDITS_OBJECT, LOBBY_PLAY_OBJECT, LOBBY_STORE_OBJECT}, LOBBY_PLAY_OBJECT));
    // The level buttons come from the handles gathered in parts, not from names, and are copied
    // here; a button added to parts afterwards would not join the group. No start control is set
    // for this group, but it alone is given a scroll area.
    screens::FocusNavigation::FocusGroup levels;
    levels.screen = parts.levelSelect;
    levels.buttons = parts.levelButtons;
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
