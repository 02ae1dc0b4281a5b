// The game controller's operations that join several concerns: picking and loading a level (the
// game-over text, the tutorial, the board, the background, the intro card), restarting it (and
// trying it again from the game screen, past its card), leaving
// it for the level list, and the tutorial's hints on its first level.
#include "data/level_controller.h"
#include "data/run_state.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "game/game_script.h"
#include "screens/panel_transition.h"

#include <string>

namespace game {

namespace {

// The tutorial hints belong to the first level only.
constexpr std::int32_t TUTORIAL_LEVEL = 1;

}  // namespace

void GameScript::loadLevel(std::int32_t levelNumber) {
    // A level lost a moment ago must not say so over the new attempt.
    hideGameOverText();
    rules.outcome = rules::PlayOutcome::Playing;
    hideTutorial();
    clearPlatform();
    setGameBackground(levelNumber);
    introCard.introCheck();
    board.buildLevel(levelNumber);
}

void GameScript::unlockPlayerForNoIntroAnimation() {
    if (introCard.hasNoIntro()) {
        unlockPlayerForIntroAnimation();
    }
}

void GameScript::restartGame() {
    rules.isGameOver = false;
    loadLevel(data::runState(engine()).selectedLevel);
    if (!board.platformCubes) {
        // The level could not be built: back to the list, where another level can be picked.
        goLevelPanel();
        return;
    }
    hideGameOverPanel();
    showGamePanel();
    if (introCard.hasNoIntro()) {
        // Without an intro card nothing else would show the board that is released here.
        setActive(board.platform, true);
    }
    // An intro card covers the board again: it holds the characters and the timers until the
    // player dismisses it, as on the way in from the level list, or a timer would run out unseen.
    unlockPlayerForNoIntroAnimation();
}

void GameScript::retryLevel() {
    const bool hadCard = !introCard.hasNoIntro();
    restartGame();
    if (!hadCard || !board.platformCubes) {
        return;
    }
    // The card was read on the way in: another attempt goes straight back to play, the board
    // shown and released at once.
    introCard.cancelIntroCard();
    setActive(board.platform, true);
    unlockPlayerForIntroAnimation();
    checkTutorial();
}

void GameScript::goLevelPanel() {
    if (playsMadeLevel()) {
        if (madeLevelLeft) {
            madeLevelLeft();
        }
        return;
    }
    introCard.cancelIntroCard();
    clearPlatform();
    hideGameOverPanel();
    hideLobbyPanel();
    hideGamePanel();
    showLevelPanel();
    // Straight from the level, without the list's way in: it shows the level just left, and what
    // was won meanwhile.
    levelSelect.showSelectedLevel();
    showLevelSummary();
}

void GameScript::checkTutorial() {
    const bool first = data::runState(engine()).selectedLevel == TUTORIAL_LEVEL && !engine().resources().holdsPlayedLevel();
    tutorial.showHints(first);
    board.showFinishArrows(first);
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
    auto* transition = navigation.panelTransition.get();
    if (transition != nullptr && transition->anyAnimation) {
        return;
    }
    if (!hasIntroductionEntry(level)) {
        return;
    }
    rules.isGameOver = false;
    data::runState(engine()).selectedLevel = level;
    if (auto* text = introCard.introductionText.get()) {
        text->text = selectedLanguage.introduction[static_cast<std::size_t>(level - 1)];
    }
    loadLevel(level);
    if (introCard.hasNoIntro()) {
        goLevelToGame();
    } else if (transition != nullptr) {
        transition->levelToGameWithoutAnimation();
    }
}

void GameScript::playMadeLevel(const data::LevelDO& level) {
    board.madeLevel = level;
    data::runState(engine()).selectedLevel = --madeLevelNumber_;
    if (auto* text = introCard.introductionText.get()) {
        text->text.clear();
    }
    hideLobbyPanel();
    hideLevelPanel();
    restartGame();
}

void GameScript::leaveMadeLevel() {
    clearPlatform();
    board.madeLevel.reset();
    hideGameOverText();
    hideGameOverPanel();
    hideGamePanel();
}

void GameScript::selectLastLevel() {
    data::RunState& run = data::runState(engine());
    const std::int32_t n = run.selectedLevel;
    if (const auto* transition = navigation.panelTransition.get(); transition != nullptr && transition->anyAnimation) {
        return;
    }
    if (!hasIntroductionEntry(n + 1)) {
        return;
    }
    rules.isGameOver = false;
    run.selectedLevel = n + 1;
    if (auto* text = introCard.introductionText.get()) {
        text->text = selectedLanguage.introduction[static_cast<std::size_t>(n)];
    }
    loadLevel(n + 1);
}

}  // namespace game
