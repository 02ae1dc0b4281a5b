#pragma once
// The level-select screen: which level buttons are open, the list's width and scroll, and the wide
// background picture whose place follows the level in play.

#include "engine/handle.h"
#include "engine/ui.h"
#include "screens/level_list_layout.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace screens {

// The level list comes in chapters of this many levels, each named in the language file.
inline constexpr std::int32_t LEVELS_PER_CHAPTER = 15;

// Chapters that `levels` levels fill, the last one perhaps not to the end.
constexpr std::int32_t chapterCount(std::int32_t levels) {
    return levels > 0 ? (levels + LEVELS_PER_CHAPTER - 1) / LEVELS_PER_CHAPTER : 0;
}

class Navigation;

class LevelSelect final {
public:
    // `navigation`: the screens whose width is the screen's.
    LevelSelect(engine::Engine& engine, const Navigation& navigation);

    // Scene-set.
    engine::Handle<engine::UiImage> bgAnimatedImage;
    engine::Handle<engine::UiRect> scrollContent;
    engine::Handle<engine::ScrollView> levelScrollRect;
    std::vector<engine::Handle<engine::Button>> levelButtons;
    // Each chapter's name, first chapter first: a child of its first button.
    std::vector<engine::Handle<engine::UiRect>> chapterMarkers;
    // The header's count of levels won and stars earned.
    engine::Handle<engine::UiText> summary;

    std::int32_t numberOfLevels = 0;
    std::int32_t lastLevel = 0;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    // Where the buttons stand now, for the screen measured last.
    LevelListLayout layout;

    void calculateScreenSize();
    // A window resized or turned upright after start-up: the level list is measured again, so
    // that it keeps fitting the screen and its open buttons stay in view.
    void followScreenWidth();
    // Opens the buttons of levels 1 to lastLevel + 1; a click on a button picks its level.
    void createLevelNumbers(const std::function<void(std::int32_t level)>& pickLevel);
    void setLevelBackground();
    // Back from a level that is not the newest open one: the list moves, where it must, to show
    // that level's button whole.
    void showSelectedLevel();
    // Once a frame: a chapter whose first button has scrolled out at the left keeps its name in
    // view over its open buttons.
    void keepChapterNamesInView();
    void setGameBackground(std::int32_t levelNumber);
    void levelScrollRight();
    void openNewLevel(std::int32_t levelNumber);
    void atvSetLevelAgain();

private:
    // Lays the buttons and their chapters' names out for the screen measured last.
    void placeLevelButtons();
    void placeGameBackground();

    engine::Engine& engine_;
    const Navigation& navigation_;
    // The level whose part of the picture shows behind the board (0: none placed yet).
    std::int32_t backgroundLevel_ = 0;
    // The picture's own width as the scene built it, before a wider screen stretched it.
    float pictureWidth_ = 0.0f;
};

}  // namespace screens
