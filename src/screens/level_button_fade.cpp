/*
 * Holds a level button transparent and unclickable until its wait is over, then raises its alpha
 * frame by frame and lets it take clicks once opaque. The awake step sets the starting state and
 * update does the rest, with totalTime and delay deciding when the fade begins. Clearing
 * animationEnabled makes the next update skip both wait and fade. An optional tutorial picture
 * follows the button's colour.
 */
#include "screens/level_button_fade.h"

#include "data/player_controller.h"
#include "engine/engine.h"
#include "engine/ui.h"

#include <charconv>
#include <string>

namespace screens {

void LevelButtonFade::awake() {
    if (auto* own = object().getComponent<engine::UiImage>()) {
        image = engine::handleOf(*own);
        own->setAlpha(0.0f);
    }
    if (tutorialEnabled) {
        followWithTutorial(0.0f);
    }
    // Every button waits the same: the order of the fade comes from the screen, not the number.
    delay = staticTransitionDelay;
    if (delayEnabled) {
        readLevelNumber();
    }
    setClickable(false);
}

void LevelButtonFade::update(float dt) {
    if (tutorialEnabled) {
        if (auto* tutorial = tutorialImage.get()) {
            data::PlayerController progress(engine().prefs(), data::progressKeys(engine()));
            tutorial->setEnabled(progress.getLastLevel() <= 0);
        }
    }
    auto* own = image.get();
    // With a duration of 0.7 seconds and a dt of 0.035, each frame adds 0.05, so the fade takes
    // about twenty frames.
    if (own != nullptr && totalTime > delay && own->alpha() < 1.0f) {
        own->setAlpha(own->alpha() + dt / animationDuration);
        if (tutorialEnabled) {
            // One step ahead of the button, as the picture sits on top of it.
            followWithTutorial(own->alpha() + dt / animationDuration);
        }
        if (own->alpha() >= 1.0f) {
            setClickable(true);
        }
    }
    // Works once per request: the flag goes back up below, and with alpha at 1 the fade above has
    // nothing left to do.
    if (!animationEnabled) {
        if (own != nullptr) {
            own->setAlpha(1.0f);
        }
        if (tutorialEnabled) {
            followWithTutorial(1.0f);
        }
        setClickable(true);
        animationEnabled = true;
    }
    totalTime += dt;
}

void LevelButtonFade::openButtonWithoutAnimation() { animationEnabled = false; }

void LevelButtonFade::readLevelNumber() {
    const std::string& name = object().name();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must parse: "12" gives 12, while "12b", an empty name or a number too large
    // for 32 bits is logged and gives 0.
    if (error != std::errc() || end != name.data() + name.size()) {
        engine().log().write("level button '" + name + "': the object's name is not a level number");
        levelNumber = 0;
        return;
    }
    levelNumber = number;
}

void LevelButtonFade::setClickable(bool clickable) {
    if (auto* button = object().getComponent<engine::Button>()) {
        button->clickable = clickable;
    }
}

void LevelButtonFade::followWithTutorial(float alpha) {
    auto* tutorial = tutorialImage.get();
    const auto* own = image.get();
    if (tutorial == nullptr || own == nullptr) {
        return;
    }
    engine::Color color = own->color;
    color.a = alpha;
    tutorial->color = color;
}

}  // namespace screens
