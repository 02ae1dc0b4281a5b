// The level-select screen: which level buttons are open, the list's width and scroll, and the
// background picture's place.
#include "screens/level_select.h"

#include "data/run_state.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "screens/level_button_fade.h"
#include "screens/navigation.h"
#include "screens/screens_messages.h"

#include <algorithm>
#include <string_view>

namespace screens {

namespace {

// A missing object or one without a rectangle measures 0, which calculateScreenSize takes as a
// reason to try the next screen.
float rectWidth(const engine::SceneObject* object) {
    const auto* rect = object != nullptr ? object->getComponent<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->width() : 0.0f;
}

float rectHeight(const engine::SceneObject* object) {
    const auto* rect = object != nullptr ? object->getComponent<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->size().y : 0.0f;
}

}  // namespace

// Both references are kept, so the engine and the navigation must outlive this object.
LevelSelect::LevelSelect(engine::Engine& engine, const Navigation& navigation)
    : engine_(engine), navigation_(navigation) {}

// Takes width and height from the first screen that has a positive width, in the order lobby,
// level list, game. When none has one, the width ends at 0.
void LevelSelect::calculateScreenSize() {
    for (const engine::SceneObject* screen :
         {navigation_.lobbyObject.get(), navigation_.levelObject.get(), navigation_.gamePanel.get()}) {
        screenWidth = rectWidth(screen);
        screenHeight = rectHeight(screen);
        if (screenWidth > 0.0f) {
            return;
        }
    }
}

void LevelSelect::followScreenWidth() {
    const float measuredWidth = screenWidth;
    const float measuredHeight = screenHeight;
    calculateScreenSize();
    // Runs the layout again just when a measure changed. The new size must already be stored, as
    // both calls below read screenWidth.
    if (screenWidth != measuredWidth || screenHeight != measuredHeight) {
        setLevelBackground();
        // The level in play keeps its part of the picture, and the picture still reaches the
        // screen's right edge.
        placeGameBackground();
    }
}

void LevelSelect::createLevelNumbers(const std::function<void(std::int32_t level)>& pickLevel) {
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::Button* button = levelButtons[i].get();
        if (button == nullptr) {
            continue;
        }
        const auto buttonNumber = static_cast<std::int32_t>(i + 1);
        // Index i belongs to level i + 1, so a lastLevel of 3 opens indices 0 to 3, which are
        // levels 1 to 4.
        button->object().setActive(lastLevel >= static_cast<std::int32_t>(i));
        if (auto* fade = button->object().getComponent<LevelButtonFade>()) {
            fade->delayEnabled = true;
        }
        // The handler holds its own copies of the callback and the number, so neither depends on
        // this loop's variables.
        button->addClickHandler([pickLevel, buttonNumber] { pickLevel(buttonNumber); });
    }
}

void LevelSelect::setLevelBackground() {
    const auto* background = bgAnimatedImage.get();
    auto* content = scrollContent.get();
    if (background == nullptr || content == nullptr) {
        return;
    }
    // Must come first: it refreshes the layout that both widths below are computed from.
    placeLevelButtons();
    const float fullWidth = levelListEnd(layout, numberOfLevels, numberOfLevels);
    // The open levels and one more get their share.
    const float openShare = levelListEnd(layout, lastLevel + 1, numberOfLevels);
    // A list shorter than the screen still gets 5 units more than the screen's width. With 30
    // levels, a lead of 265, a share of 180 and a screen 1280 wide, a lastLevel of 3 needs 265 + 5
    // * 180 = 1165 and gets 1285, while a lastLevel of 9 gets its own 2245.
    float width = screenWidth + 5.0f;
    if (openShare >= fullWidth) {
        width = fullWidth;
    } else if (openShare >= screenWidth) {
        width = openShare;
    }
    content->setSize({width, content->size().y});
}

void LevelSelect::placeLevelButtons() {
    const float picture = rectWidth(bgAnimatedImage ? &bgAnimatedImage->object() : nullptr);
    // At least one level is assumed, so that an unset count does not divide by zero.
    const float pictureShare = picture / static_cast<float>(std::max<std::int32_t>(numberOfLevels, 1));
    layout = levelListLayout({screenWidth, screenHeight}, pictureShare);
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        const engine::Button* button = levelButtons[i].get();
        if (auto* rect = button != nullptr ? button->object().getComponent<engine::UiRect>() : nullptr) {
            rect->anchoredPosition = levelButtonPlace(layout, static_cast<std::int32_t>(i));
        }
    }
}

void LevelSelect::keepChapterNamesInView() {
    const auto* scroll = levelScrollRect.get();
    const auto* content = scrollContent.get();
    if (scroll == nullptr || content == nullptr) {
        return;
    }
    // The overflow is how far the content can travel. Content of 2245 on a screen of 1280 leaves
    // 965, so a scroll position of 0.5 puts the view's left edge at 482.5.
    const float overflow = std::max(0.0f, content->size().x - screenWidth);
    const float shown = std::clamp(scroll->horizontalNormalizedPosition, 0.0f, 1.0f) * overflow;
    for (std::size_t chapter = 0; chapter < chapterMarkers.size(); ++chapter) {
        if (auto* marker = chapterMarkers[chapter].get()) {
            const auto start = static_cast<std::int32_t>(chapter) * LEVELS_PER_CHAPTER;
            marker->anchoredPosition.x = chapterMarkerShift(layout, start, lastLevel + 1, shown);
        }
    }
}

void LevelSelect::setGameBackground(std::int32_t levelNumber) {
    // Remembered so that followScreenWidth can place the picture again after a resize without
    // being told the level.
    backgroundLevel_ = levelNumber;
    placeGameBackground();
}

void LevelSelect::placeGameBackground() {
    auto* image = bgAnimatedImage.get();
    auto* rect = image != nullptr ? image->object().getComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr || numberOfLevels <= 0 || backgroundLevel_ <= 0) {
        return;
    }
    // Measured once, before the width is overwritten below; a later reading could return a
    // stretched width, and the picture would not shrink back with the screen.
    if (pictureWidth_ <= 0.0f) {
        pictureWidth_ = rect->width();
    }
    // A pack of a few levels on a very wide screen: the picture still spans the whole screen.
    const float width = std::max(pictureWidth_, screenWidth);
    rect->sizeDelta.x = width;
    const float shift = static_cast<float>(backgroundLevel_ - 1) * (width / static_cast<float>(numberOfLevels));
    // Stops the shift where the picture's right edge meets the screen's. A picture of 5400 for 30
    // levels on a screen of 1280 moves 1800 for level 11, but level 30 would ask for 5220 and gets
    // 4120. The limit is not negative, since width is at least screenWidth.
    const float limit = width - screenWidth;
    rect->anchoredPosition = {-std::min(shift, limit), 0.0f};
}

void LevelSelect::levelScrollRight() {
    // Back from the newest open level, or the first visit: show the right end, where it waits.
    const std::int32_t selected = data::runState(engine_).selectedLevel;
    // The newest open level is lastLevel + 1, so a selection above lastLevel means that one; 0
    // means no level was selected yet.
    if (selected == 0 || selected > lastLevel) {
        if (auto* scroll = levelScrollRect.get()) {
            scroll->horizontalNormalizedPosition = 1.0f;
        }
        return;
    }
    showSelectedLevel();
}

void LevelSelect::showSelectedLevel() {
    auto* scroll = levelScrollRect.get();
    const auto* content = scrollContent.get();
    const std::int32_t selected = data::runState(engine_).selectedLevel;
    if (scroll == nullptr || content == nullptr || selected < 1) {
        return;
    }
    const float overflow = content->size().x - screenWidth;
    // Everything fits, so there is nothing to scroll, and the division by overflow below is kept
    // from zero.
    if (overflow <= 0.0f) {
        return;
    }
    const float middle = levelButtonPlace(layout, selected - 1).x;
    const float shown = std::clamp(scroll->horizontalNormalizedPosition, 0.0f, 1.0f) * overflow;
    const float half = LEVEL_BUTTON_SIZE.x * 0.5f;
    // A button already whole in view leaves the scroll where the player had it.
    if (middle - half >= shown && middle + half <= shown + screenWidth) {
        return;
    }
    // Centres the button as far as the ends allow. With a middle of 895, a screen of 1280 and an
    // overflow of 965, the position is (895 - 640) / 965, about 0.26.
    scroll->horizontalNormalizedPosition = std::clamp((middle - screenWidth * 0.5f) / overflow, 0.0f, 1.0f);
}

// Winning level 4 opens index 4, the button of level 5. After the last level the index equals the
// list's size and nothing opens.
void LevelSelect::openNewLevel(std::int32_t levelNumber) {
    // The level just won is the index of the next level's button.
    if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levelButtons.size()) {
        return;
    }
    engine::Button* button = levelButtons[static_cast<std::size_t>(levelNumber)].get();
    if (button == nullptr) {
        return;
    }
    if (auto* fade = button->object().getComponent<LevelButtonFade>()) {
        // Set before the object is activated, so that the button's first update already sees them
        // and shows it at once; its awake leaves animationEnabled alone.
        fade->delayEnabled = false;
        fade->animationEnabled = false;
    }
    button->object().setActive(true);
}

void LevelSelect::atvSetLevelAgain() {
    engine_.messages().send(ATV_SELECT_LEVEL_MESSAGE, data::runState(engine_).selectedLevel);
}

}  // namespace screens
