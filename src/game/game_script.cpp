/*
 * Receives the named messages and hands most calls to the class that owns the concern, adding work
 * of its own where several have to act together. awake loads the language and writes its texts;
 * start reads the progress, counts the levels, fits the one to the other and then makes the level
 * buttons. Each update moves the level list along, takes the pause and undo input, and then brings
 * the pause panel and the step counter in line with the result. The callbacks given to the board
 * and the level buttons hold a handle to this component, so they do nothing once it is gone.
 */
#include "game/game_script.h"

#include "animation/animation_messages.h"
#include "board/board_messages.h"
#include "data/best_steps.h"
#include "data/progress_keys.h"
#include "data/run_state.h"
#include "engine/engine.h"
#include "game/level_stars.h"
#include "game/level_summary.h"
#include "game/step_counter.h"
#include "player/player_messages.h"
#include "rules/rules_messages.h"
#include "screens/panel_transition.h"
#include "screens/screens_messages.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

// The start-up line is the same on every device, whatever the language or the files present.
constexpr std::array<std::string_view, 7> LOGGED_LANGUAGES = {"German",  "Chinese", "French", "Italian",
                                                               "Russian", "Spanish", "Arabic"};

// The hyphen goes before each name but the first, so the line begins "lang:
// German-Chinese-French".
std::string languagesLine() {
    std::string line = "lang: ";
    for (std::size_t i = 0; i < LOGGED_LANGUAGES.size(); ++i) {
        line += (i == 0 ? "" : "-") + std::string(LOGGED_LANGUAGES[i]);
    }
    return line;
}

}  // namespace

// The members are built in the order the header declares them, whatever the order here, and later
// ones are handed earlier ones: board gets levelController, levelSelect gets navigation, rules
// gets board. Moving a declaration in the header could hand out a member that is not built yet.
// navigation and rules also get this object while its later members are still to be built.
GameScript::GameScript(engine::SceneObject& owner)
    : MessageReceiver(owner),
      levelController(owner.engine().resources(), owner.engine().log()),
      playerController(owner.engine().prefs(), data::progressKeys(owner.engine())),
      board(owner.engine(), levelController),
      navigation(owner, *this),
      levelSelect(owner.engine(), navigation),
      rules(owner.engine(), board, *this),
      history(owner.engine()) {}

// The table is built once, on the first call, and then shared by every GameScript. A handler's
// parameters differ with its message: some take none, others a PlayerInfo, a string or a delay.
const engine::MessageTable<GameScript>& GameScript::messageTable() {
    static const engine::MessageTable<GameScript> table = [] {
        engine::MessageTable<GameScript> t;
        t.on(screens::GO_LOBBY_TO_LEVEL_MESSAGE, &GameScript::goLobbyToLevel)
            .on(screens::LEVEL_SCROLL_RIGHT_MESSAGE, &GameScript::levelScrollRight)
            .on(rules::HIDE_GAME_OVER_TEXT_MESSAGE, &GameScript::hideGameOverText)
            .on(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE, &GameScript::unlockPlayerForIntroAnimation)
            .on(board::CLEAR_PLATFORM_MESSAGE, &GameScript::clearPlatform)
            .on(screens::SELECT_LAST_LEVEL_MESSAGE, &GameScript::selectLastLevel)
            .on(screens::UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE, &GameScript::unlockPlayerForNoIntroAnimation)
            .on(player::BREAK_CUBE_MESSAGE, &GameScript::breakCube)
            .on(player::CHECK_GAME_STATUS_MESSAGE, &GameScript::checkGameStatus)
            .on(player::SHOW_GAME_OVER_TEXT_MESSAGE, &GameScript::showGameOverText)
            .on(player::GAME_OVER_PLAYER_FALLED_MESSAGE, &GameScript::gameOverPlayerFalled)
            .on(player::GO_GAME_TO_LEVEL_MESSAGE, &GameScript::goGameToLevel)
            .on(board::CLEAR_CUBE_FROM_OBJECTS_MESSAGE, &GameScript::clearCubeFromObjects)
            .on(board::KILL_PLAYER_ANIMATION_MESSAGE, &GameScript::killPlayerAnimation)
            .on(animation::CHECK_TUTORIAL_MESSAGE, &GameScript::checkTutorial)
            .on(screens::START_CREDITS_ANIMATION_MESSAGE, &GameScript::startCreditsAnimation);
        return t;
    }();
    return table;
}

void GameScript::awake() {
    selectedLanguage = levelController.LoadLanguageData(engine().systemLanguage());
    if (engine().resources().holdsPlayedLevel()) {
        // A level handed on is played as the first but is none of the game's: no card of theirs.
        selectedLanguage.introduction = {std::string()};
    }
    // The component is optional. Without it the handle is left as it was, and readers of
    // panelTransition have to test it for null.
    if (auto* transition = object().getComponent<screens::PanelTransition>()) {
        navigation.panelTransition = engine::handleOf(*transition);
    }
    // Through a handle: a character outliving the controller at the scene's end calls nothing.
    board.stepStarting = [controller = engine::handleOf(*this)] {
        if (auto* game = controller.get()) {
            game->stepStarting();
        }
    };
    writeLanguageTexts();
}

// Any of these texts may be missing from the scene: a null handle skips that one text and the rest
// are still written. Each entry of languageTexts picks its own words from the language through its
// words function.
void GameScript::writeLanguageTexts() {
    if (auto* text = tutorial.tutorialText.get()) {
        text->text = selectedLanguage.tutorial;
    }
    if (auto* text = rules.gameOverText.get()) {
        text->text = selectedLanguage.gameover;
    }
    for (const LanguageText& shown : languageTexts) {
        if (auto* text = shown.text.get()) {
            text->text = shown.words(selectedLanguage);
        }
    }
}

void GameScript::start() {
    calculateScreenSize();
    // The order matters from here on: boundLastLevel compares the two fields set just before it,
    // and corrects lastLevel before the level buttons are made.
    levelSelect.lastLevel = playerController.getLastLevel();
    levelSelect.numberOfLevels = getNumberOfLevel();
    boundLastLevel();
    levelSelect.createLevelNumbers([controller = engine::handleOf(*this)](std::int32_t level) {
        if (auto* game = controller.get()) {
            game->selectLevel(level);
        }
    });
    setLevelBackground();
    engine().log().write(languagesLine());
}

void GameScript::update(float dt) {
    levelSelect.followScreenWidth();
    levelSelect.keepChapterNamesInView();
    rules.fadeInGameOverText(dt);
    const engine::InputSnapshot& input = engine().input();
    // When both arrive in one frame, only the toggle runs. As two separate tests, a press that
    // resumes the game would be followed at once by a new pause.
    if (input.pauseWentDown) {
        togglePause();
    } else if (input.sightLost) {
        pauseGame();
    }
    if (input.undoWentDown) {
        undo();
    }
    // These two come after the input, so a pause or a step taken back shows in the same frame.
    followPause();
    showStepCounter();
}

void GameScript::showStepCounter() {
    auto* text = stepCounter.get();
    // Returning before shownStepCounter_ is set means that a text which turns up later is still
    // written on its first frame.
    if (text == nullptr) {
        return;
    }
    const std::pair<std::int32_t, int> shown{data::runState(engine()).selectedLevel, history.stepsTaken()};
    // The text is made anew only when the level or the step count changes: going from level 3 with
    // 4 steps to level 3 with 5 writes it, and further frames at 5 do not. The empty optional at
    // the start differs from every pair, so the first frame writes.
    if (shownStepCounter_ != shown) {
        shownStepCounter_ = shown;
        // A made level has no number of the game's.
        text->text = playsMadeLevel() ? withNumber(selectedLanguage.stepsTaken, shown.second)
                                      : stepCounterText(selectedLanguage, shown.first, shown.second);
    }
}

void GameScript::boundLastLevel() {
    const std::int32_t stored = levelSelect.lastLevel;
    // With 20 levels a stored 25 becomes 19, and the log says that levels 1 to 20 are open; a
    // stored -1 becomes 0, which leaves level 1 open. The inner max keeps the upper bound at 0
    // when there are no levels, since std::clamp is undefined when its upper bound is below its
    // lower one.
    levelSelect.lastLevel = std::clamp(stored, 0, std::max(levelSelect.numberOfLevels - 1, 0));
    if (levelSelect.lastLevel != stored) {
        engine().log().write("prefs: the stored progress of " + std::to_string(stored) + " levels completed does not fit the " +
                             std::to_string(levelSelect.numberOfLevels) + " levels there are; levels 1 to " +
                             std::to_string(levelSelect.lastLevel + 1) + " are open");
    }
}

// The listing's faults are said here, once a run: the other readers of the count only size things by it.
std::int32_t GameScript::getNumberOfLevel() {
    const engine::FolderListing levels = engine().resources().list(data::LevelController::LEVELS_FOLDER);
    for (const engine::ContentError& fault : levels.faults) {
        engine().log().write(fault.describe());
    }
    // An empty folder is no fault to the listing, so it needs a line of its own. Where there were
    // faults, their lines have already told the reason.
    if (levels.names.empty() && levels.faults.empty()) {
        engine().log().write(std::string(data::LevelController::LEVELS_FOLDER) +
                             ": no level file, so the level list is empty");
    }
    // This is the count of names in the folder; the numbers within the names are not looked at.
    return static_cast<std::int32_t>(levels.names.size());
}

// The stored progress and lastLevel have to change together: the rules read the field through
// lastLevel(), and would compare the next win with old progress if only the store were written.
void GameScript::levelCompleted(std::int32_t level) {
    levelSelect.openNewLevel(level);
    playerController.setLastLevel(level);
    levelSelect.lastLevel = level;
}

void GameScript::showLobbyPanel() { navigation.showLobbyPanel(); }
void GameScript::hideLobbyPanel() { navigation.hideLobbyPanel(); }
void GameScript::showLevelPanel() { navigation.showLevelPanel(); }
void GameScript::hideLevelPanel() { navigation.hideLevelPanel(); }
void GameScript::showGamePanel() { navigation.showGamePanel(); }
void GameScript::hideGamePanel() { navigation.hideGamePanel(); }
void GameScript::showGameOverPanel() { navigation.showGameOverPanel(); }
void GameScript::hideGameOverPanel() { navigation.hideGameOverPanel(); }
void GameScript::goLobbyPanel() { navigation.goLobbyPanel(); }
void GameScript::goGameOverPanel() { navigation.goGameOverPanel(); }
void GameScript::hideTutorial() { tutorial.hideTutorial(); }

board::CubeInfo GameScript::recognizeCubeType(const std::string& type) { return board.recognizeCubeType(type); }
void GameScript::clearPlatform() {
    // The kept steps belong to the board about to go. Left in place, they could be taken back on
    // the next board, and its step count would start from the last attempt's.
    history.clear();
    board.clearPlatform();
}
void GameScript::setGameBackground(std::int32_t levelNumber) { levelSelect.setGameBackground(levelNumber); }
player::Player* GameScript::findPlayer(const std::string& code) { return board.findPlayer(code); }
std::optional<board::GridIndex> GameScript::findCubeIndex(const std::string& code) { return board.findCubeIndex(code); }
void GameScript::lockPlayerForIntroAnimation() { board.lockPlayerForIntroAnimation(); }
void GameScript::unlockPlayerForIntroAnimation() { board.unlockPlayerForIntroAnimation(); }
void GameScript::hideAllObjects() { board.hideAllObjects(); }
void GameScript::printCurrentLevel() { board.printCurrentLevel(); }

void GameScript::checkGameStatus(player::PlayerInfo& pInfo) { rules.checkGameStatus(pInfo); }
void GameScript::breakCube(player::PlayerInfo& pInfo) { rules.breakCube(pInfo); }
void GameScript::checkPlayerFall(std::int32_t x, std::int32_t y) { rules.checkPlayerFall(x, y); }
void GameScript::clearCubeFromObjects(const std::string& cubeRealCode) { rules.clearCubeFromObjects(cubeRealCode); }
void GameScript::removeObjectCube(const board::CubeInfo& cubeInfo) { rules.removeObjectCube(cubeInfo); }
void GameScript::openConnectedCubes(const board::CubeInfo& cubeInfo) { rules.openConnectedCubes(cubeInfo); }
void GameScript::moveTransferDestionation(const board::CubeInfo& cubeInfo, player::Player& player) {
    rules.moveTransferDestionation(cubeInfo, player);
}
void GameScript::setPlayerLock(player::Player& playerScript) { rules.setPlayerLock(playerScript); }
std::int32_t GameScript::getNumberOfLockedPlayers() { return rules.getNumberOfLockedPlayers(); }
bool GameScript::checkGameFinish() { return rules.checkGameFinish(); }
std::int32_t GameScript::getNumberOfFinishedPlayers() { return rules.getNumberOfFinishedPlayers(); }
void GameScript::setAllPlayersFinish() { rules.setAllPlayersFinish(); }
void GameScript::nextLevel() { rules.nextLevel(); }
void GameScript::setNewLevel(std::int32_t level) { rules.setNewLevel(level); }
void GameScript::gameOver() { rules.gameOver(); }
void GameScript::killPlayer() { rules.killPlayer(); }
player::Player* GameScript::getNearestPlayer(engine::Vec3 cubePosition) { return rules.getNearestPlayer(cubePosition); }
void GameScript::killPlayerAnimation() { rules.killPlayerAnimation(); }
void GameScript::gameOverPlayerFalled() { rules.gameOverPlayerFalled(); }
void GameScript::showGameOverText() { rules.showGameOverText(); }
void GameScript::hideGameOverText() { rules.hideGameOverText(); }
void GameScript::playFinishParticle() { rules.playFinishParticle(); }

void GameScript::goLobbyToLevel() { navigation.goLobbyToLevel(); }
void GameScript::goLevelToGame() { navigation.goLevelToGame(); }
void GameScript::goLevelToGameWithoutAnimation() { navigation.goLevelToGameWithoutAnimation(); }
// A made level's win and loss are the editor's to follow: no fade takes its board away.
void GameScript::goGameToLevel(float delay) {
    // The test stands here and not in navigation, so a call made straight to
    // navigation.goGameToLevel would fade a made level's board away. The same holds for
    // goGameToGame below.
    if (!playsMadeLevel()) {
        navigation.goGameToLevel(delay);
    }
}
void GameScript::goGameToGame() {
    if (!playsMadeLevel()) {
        navigation.goGameToGame();
    }
}
void GameScript::goGameFinish() { navigation.goGameFinish(); }
void GameScript::goBackOneScreen() {
    // Escape over a pause plays on, as the pause's own way out.
    if (board.paused()) {
        resumeGame();
        // Without this return one press would end the pause and leave the game screen as well.
        return;
    }
    navigation.goBackOneScreen();
}
void GameScript::quitGame() { navigation.quitGame(); }
void GameScript::stayInGame() { navigation.stayInGame(); }

void GameScript::calculateScreenSize() { levelSelect.calculateScreenSize(); }
void GameScript::setLevelBackground() { levelSelect.setLevelBackground(); }
void GameScript::levelScrollRight() {
    levelSelect.levelScrollRight();
    // update does not refresh the header, so it is written again when the list is scrolled to.
    showLevelSummary();
}

void GameScript::showLevelSummary() {
    if (auto* text = levelSelect.summary.get()) {
        const std::int32_t levels = levelSelect.numberOfLevels;
        // levelCompleted sets lastLevel without a bound, so it is held to the level count again
        // here.
        std::int32_t won = std::clamp(levelSelect.lastLevel, 0, levels);
        // The progress never counts the last level as completed; its best steps say it was won.
        data::BestSteps best(engine().prefs(), engine().log(), data::progressKeys(engine()));
        // With 20 levels and lastLevel at 19, a best for level 20 raises the count from 19 to 20.
        // With lastLevel at 7 the count stays 7, even if level 20 has a best. With no levels, 0 is
        // compared with -1 and the store is not asked.
        if (won == levels - 1 && best.best(levels)) {
            won = levels;
        }
        text->text = levelSummaryText(selectedLanguage, won, levels, shownLevelStars(levelSelect.levelButtons));
    }
}
void GameScript::atvSetLevelAgain() { levelSelect.atvSetLevelAgain(); }

void GameScript::startCreditsAnimation() { credits.startCreditsAnimation(engine().log()); }

}  // namespace game
