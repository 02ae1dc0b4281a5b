// The level-select screen: which level buttons are open, the list's width and scroll, and the
// background picture's place.
#include "screens/level_select.h"

#include "data/run_state.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "screens/level_button_fade.h"
#include "screens/navigation.h"
#include "screens/screens_messages.h"

#include <string_view>

namespace screens {

namespace {

// A missing object or rect counts as width 0, which calculateScreenSize takes as a sign to try the
// next panel.
float rectWidth(const engine::SceneObject* object) {
    const auto* rect = object != nullptr ? object->getComponent<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->width() : 0.0f;
}

}  // namespace

LevelSelect::LevelSelect(engine::Engine& engine, const Navigation& navigation)
    : engine_(engine), navigation_(navigation) {}

void LevelSelect::calculateScreenSize() {
    screenWidth = rectWidth(navigation_.lobbyObject.get());
    if (screenWidth <= 0.0f) {
        screenWidth = rectWidth(navigation_.levelObject.get());
    }
    if (screenWidth <= 0.0f) {
        screenWidth = rectWidth(navigation_.gamePanel.get());
    }
}

// The content width depends on the screen width, so it is worked out again, but only when the
// measured value has changed.
void LevelSelect::followScreenWidth() {
    const float measured = screenWidth;
    calculateScreenSize();
    if (screenWidth != measured) {
        setLevelBackground();
    }
}

// Adds a click handler to each button present and removes none, so a second call on the same
// buttons would add to the first.
void LevelSelect::createLevelNumbers(const std::function<void(std::int32_t level)>& pickLevel) {
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::Button* button = levelButtons[i].get();
        if (button == nullptr) {
            continue;
        }
        const auto buttonNumber = static_cast<std::int32_t>(i + 1);
        // The index is one below the level number, so one level past the last is open: with
        // lastLevel 3, indices 0 to 3 show, which are levels 1 to 4.
        button->object().setActive(lastLevel >= static_cast<std::int32_t>(i));
        if (auto* fade = button->object().getComponent<LevelButtonFade>()) {
            fade->delayEnabled = true;
        }
        // Both values are captured by copy because the handler outlives this loop and the caller's
        // function object.
        button->addClickHandler([pickLevel, buttonNumber] { pickLevel(buttonNumber); });
    }
}

void LevelSelect::setLevelBackground() {
    const auto* background = bgAnimatedImage.get();
    auto* content = scrollContent.get();
    if (background == nullptr || content == nullptr) {
        return;
    }
    const float fullWidth = rectWidth(&background->object());
    // The open levels and one more get their share of the picture's width.
    const float openShare = numberOfLevels > 0 ? fullWidth / static_cast<float>(numberOfLevels) *
                                                     (static_cast<float>(lastLevel) + 2.0f)
                                               : fullWidth;
    // For a picture 3000 wide, 30 levels and a screen of 800: lastLevel 8 gives 100 * 10 = 1000,
    // which is used as it is; lastLevel 2 gives 400, too narrow, so the width becomes 805;
    // lastLevel 28 reaches the full 3000.
    float width = screenWidth + 5.0f;
    if (openShare >= fullWidth) {
        width = fullWidth;
    } else if (openShare >= screenWidth) {
        width = openShare;
    }
    content->setSize({width, content->size().y});
}

void LevelSelect::setGameBackground(std::int32_t levelNumber) {
    auto* image = bgAnimatedImage.get();
    auto* rect = image != nullptr ? image->object().getComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr || numberOfLevels <= 0) {
        return;
    }
    const float width = rect->width();
    const float shift = static_cast<float>(levelNumber - 1) * (width / static_cast<float>(numberOfLevels));
    const float limit = width - screenWidth;
    // The picture moves left by one level's share per level, but no further than its right edge.
    // With width 3000, 30 levels and a screen of 800, level 5 gives -400, while level 25 would
    // need 2400 and is held at -2200.
    rect->anchoredPosition = {limit < shift ? -limit : -shift, 0.0f};
}

void LevelSelect::levelScrollRight() {
    // Back from the newest open level, or the first visit: show the right end, where it waits.
    const std::int32_t selected = data::runState(engine_).selectedLevel;
    // With lastLevel 6, level 7 is the newest open one, so having selected 7 scrolls to the right
    // end; having selected 4 leaves the scroll position alone.
    if (selected == 0 || selected > lastLevel) {
        if (auto* scroll = levelScrollRect.get()) {
            scroll->horizontalNormalizedPosition = 1.0f;
        }
    }
}

void LevelSelect::openNewLevel(std::int32_t levelNumber) {
    // The level just won is the index of the next level's button.
    if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levelButtons.size()) {
        return;
    }
    engine::Button* button = levelButtons[static_cast<std::size_t>(levelNumber)].get();
    if (button == nullptr) {
        return;
    }
    // The flags are set before the object is activated, so they already hold when the fade
    // component first runs, and its next update shows the button at once.
    if (auto* fade = button->object().getComponent<LevelButtonFade>()) {
        fade->delayEnabled = false;
        fade->animationEnabled = false;
    }
    button->object().setActive(true);
}

void LevelSelect::atvSetLevelAgain() {
    engine_.messages().send(ATV_SELECT_LEVEL_MESSAGE, data::runState(engine_).selectedLevel);
}

}  // namespace screens
