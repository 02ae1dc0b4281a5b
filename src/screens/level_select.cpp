// The level-select screen: which level buttons are open, the list's width and scroll, and picking
// a level to play.
#include "data/level_controller.h"
#include "engine/engine.h"
#include "game/game_script.h"
#include "game/text_rules.h"
#include "screens/level_button_fade.h"
#include "screens/panel_transition.h"

#include <string>
#include <string_view>

namespace game {

namespace {

constexpr std::string_view ATV_SELECT_LEVEL_MESSAGE = "atvSelectLevel";

float rectWidth(const engine::SceneObject* object) {
    const auto* rect = object != nullptr ? object->getComponent<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->width() : 0.0f;
}

}  // namespace

void GameScript::calculateScreenSize() {
    screenWidth = rectWidth(lobbyObject.get());
    if (screenWidth <= 0.0f) {
        screenWidth = rectWidth(levelObject.get());
    }
    if (screenWidth <= 0.0f) {
        screenWidth = rectWidth(gamePanel.get());
    }
}

void GameScript::followScreenWidth() {
    const float measured = screenWidth;
    calculateScreenSize();
    if (screenWidth != measured) {
        setLevelBackground();
    }
}

void GameScript::createLevelNumbers() {
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::Button* button = levelButtons[i].get();
        if (button == nullptr) {
            continue;
        }
        const auto buttonNumber = static_cast<std::int32_t>(i + 1);
        button->object().setActive(lastLevel >= static_cast<std::int32_t>(i));
        if (auto* fade = button->object().getComponent<screens::LevelButtonFade>()) {
            fade->delayEnabled = true;
        }
        button->addClickHandler([controller = engine::handleOf(*this), buttonNumber] {
            if (auto* game = controller.get()) {
                game->selectLevel(buttonNumber);
            }
        });
    }
}

void GameScript::setLevelBackground() {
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
    float width = screenWidth + 5.0f;
    if (openShare >= fullWidth) {
        width = fullWidth;
    } else if (openShare >= screenWidth) {
        width = openShare;
    }
    content->setSize({width, content->size().y});
}

void GameScript::levelScrollRight() {
    // Back from the newest open level, or the first visit: show the right end, where it waits.
    if (selectedLevel == 0 || selectedLevel > lastLevel) {
        if (auto* scroll = levelScrollRect.get()) {
            scroll->horizontalNormalizedPosition = 1.0f;
        }
    }
}

bool GameScript::hasIntroductionEntry(std::int32_t level) {
    const auto& entries = selectedLanguage.introduction;
    if (level >= 1 && static_cast<std::size_t>(level) <= entries.size()) {
        return true;
    }
    const std::string own = data::LevelController::languageResource(engine().systemLanguage());
    const std::string file = engine().resources().has(own)
                                 ? own
                                 : data::LevelController::languageResource(data::LevelController::FALLBACK_LANGUAGE);
    engine().log().write(file + ": \"introduction\" has " + std::to_string(entries.size()) +
                         " entries, none for level " + std::to_string(level) + "; the level is not opened");
    return false;
}

void GameScript::selectLevel(std::int32_t level) {
    auto* transition = panelTransition.get();
    if (transition != nullptr && transition->anyAnimation) {
        return;
    }
    if (!hasIntroductionEntry(level)) {
        return;
    }
    isGameOver = false;
    selectedLevel = level;
    if (auto* text = introductionText.get()) {
        text->text = selectedLanguage.introduction[static_cast<std::size_t>(level - 1)];
    }
    loadLevel(level);
    const auto* text = introductionText.get();
    if (text == nullptr || isBlank(text->text)) {
        goLevelToGame();
    } else if (transition != nullptr) {
        transition->levelToGameWithoutAnimation();
    }
}

void GameScript::selectLastLevel() {
    const std::int32_t n = selectedLevel;
    if (const auto* transition = panelTransition.get(); transition != nullptr && transition->anyAnimation) {
        return;
    }
    if (!hasIntroductionEntry(n + 1)) {
        return;
    }
    isGameOver = false;
    selectedLevel = n + 1;
    if (auto* text = introductionText.get()) {
        text->text = selectedLanguage.introduction[static_cast<std::size_t>(n)];
    }
    loadLevel(n + 1);
}

void GameScript::openNewLevel(std::int32_t levelNumber) {
    // The level just won is the index of the next level's button.
    if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levelButtons.size()) {
        return;
    }
    engine::Button* button = levelButtons[static_cast<std::size_t>(levelNumber)].get();
    if (button == nullptr) {
        return;
    }
    if (auto* fade = button->object().getComponent<screens::LevelButtonFade>()) {
        fade->delayEnabled = false;
        fade->animationEnabled = false;
    }
    button->object().setActive(true);
}

void GameScript::atvSetLevelAgain() { send(ATV_SELECT_LEVEL_MESSAGE, selectedLevel); }

}  // namespace game
