#pragma once
// The game's central component on the main object and the receiver of most named messages. It
// holds one class per concern (the board, the rules, the screens and their ways, the level list,
// the intro card, the tutorial hints, the credits' start) and the loaded language and progress;
// its operations are the design's, most of them forwards to the concern that does the work, the
// rest joining several concerns.

#include "animation/intro_card.h"
#include "animation/scrolling_credits_start.h"
#include "animation/tutorial_hints.h"
#include "board/board.h"
#include "board/cube_info.h"
#include "board/cube_grid.h"
#include "data/language_do.h"
#include "data/level_controller.h"
#include "data/player_controller.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "game/language_text.h"
#include "game/play_history.h"
#include "player/player_info.h"
#include "rules/game_rules.h"
#include "rules/level_ends.h"
#include "screens/game_screen_exit.h"
#include "screens/level_select.h"
#include "screens/navigation.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace player {
class Player;
}

namespace game {

class GameScript final : public engine::MessageReceiver<GameScript>,
                         public rules::LevelEnds,
                         public screens::GameScreenExit {
public:
    explicit GameScript(engine::SceneObject& owner);

    static const engine::MessageTable<GameScript>& messageTable();

    void awake() override;
    void start() override;
    void update(float dt) override;

    data::LevelController levelController;
    data::LanguageDO selectedLanguage;
    data::PlayerController playerController;
    // The scene's other texts in the player's language (the credits control, the credits' lines),
    // written in at the creation step with the tutorial and the game-over text.
    std::vector<LanguageText> languageTexts;

    board::Board board;
    screens::Navigation navigation;
    screens::LevelSelect levelSelect;
    rules::GameRules rules;
    animation::IntroCard introCard;
    animation::TutorialHints tutorial;
    animation::ScrollingCreditsStart credits;
    // The steps of this attempt, to take them back.
    PlayHistory history;
    // Scene-set: the game screen's corner text with the level's number and the steps taken.
    engine::Handle<engine::UiText> stepCounter;
    // Scene-set: the shade over a paused board with its title and controls, and the loss's
    // control that starts the level again at once.
    engine::Handle<engine::SceneObject> pausePanel;
    engine::Handle<engine::SceneObject> tryAgainControl;

    // Screens, at once.
    void showLobbyPanel();
    void hideLobbyPanel();
    void showLevelPanel();
    void hideLevelPanel();
    void showGamePanel();
    void hideGamePanel();
    void showGameOverPanel();
    void hideGameOverPanel();
    void goLobbyPanel();
    void goGameOverPanel();
    void hideTutorial();

    // Board construction.
    board::CubeInfo recognizeCubeType(const std::string& type);
    void clearPlatform();
    void setGameBackground(std::int32_t levelNumber);
    player::Player* findPlayer(const std::string& code);
    std::optional<board::GridIndex> findCubeIndex(const std::string& code);
    void lockPlayerForIntroAnimation();
    void unlockPlayerForIntroAnimation();
    void unlockPlayerForNoIntroAnimation();
    void restartGame();
    // The game screen's restart control and R: the level again, without its intro card, which was
    // read on the way in.
    void retryLevel();
    void goLevelPanel() override;
    void checkTutorial();

    // Falling and death.
    void hideAllObjects();

    // Step resolution.
    void checkGameStatus(player::PlayerInfo& pInfo);
    void breakCube(player::PlayerInfo& pInfo);
    void checkPlayerFall(std::int32_t x, std::int32_t y);
    void clearCubeFromObjects(const std::string& cubeRealCode);
    void removeObjectCube(const board::CubeInfo& cubeInfo);
    void openConnectedCubes(const board::CubeInfo& cubeInfo);

    // Transfers and locks.
    void moveTransferDestionation(const board::CubeInfo& cubeInfo, player::Player& player);
    void setPlayerLock(player::Player& playerScript);
    std::int32_t getNumberOfLockedPlayers();

    // Win and loss.
    bool checkGameFinish();
    std::int32_t getNumberOfFinishedPlayers();
    void setAllPlayersFinish();
    void nextLevel();
    void setNewLevel(std::int32_t level);
    void gameOver();
    void killPlayer();
    player::Player* getNearestPlayer(engine::Vec3 cubePosition);
    void killPlayerAnimation();
    void gameOverPlayerFalled();
    void showGameOverText();
    void hideGameOverText();
    void playFinishParticle();

    // Navigation.
    void goLobbyToLevel();
    void goLevelToGame();
    void goLevelToGameWithoutAnimation();
    void goGameToLevel(float delay) override;
    void goGameToGame() override;
    void goGameFinish() override;
    void goBackOneScreen();

    // Level select.
    void calculateScreenSize();
    void setLevelBackground() override;
    void selectLastLevel();
    void levelScrollRight();
    // The list's header, as the list shows now.
    void showLevelSummary();
    void atvSetLevelAgain();
    void printCurrentLevel();

    // Scrolling credits.
    void startCreditsAnimation();

    // Taking steps back.
    // Called by a character as its step starts: keeps the board as it stands before the step.
    void stepStarting();
    // Takes back the last step of every character that moved with it, a step still walking
    // included; after a fatal step, while the level is not yet left, the level plays on. Nothing
    // happens without a step to take back, during a transition, an intro card or the ending.
    void undo();
    bool canUndo() const;
    // A gamepad's B: undo on the game screen while the level plays, the way back one screen
    // elsewhere.
    void gamepadBack();

    // Pausing (game/level_pause.cpp). A pause begins only while a level plays on the game
    // screen: no intro card, no transition, no ending, the level not yet decided.
    bool canPause() const;
    void pauseGame();
    void resumeGame();
    // P and a gamepad's Start: a pause, or play on; false where neither applies.
    bool togglePause();
    // The loss's control and Enter: the level again at once while the lost level still shows,
    // the way back to the list called off.
    void tryAgain();
    // The quit's question and its answers (on the lobby, where the platform offers a quit).
    void quitGame();
    void stayInGame();
    // Level picking, reached through the level buttons (and the command line's --level).
    void selectLevel(std::int32_t level);

    // Test play of a level made in the editor: built in place of any level file, with no intro
    // card, tutorial or stored progress; its win and loss end nowhere but where `madeLevelEnds`
    // (the editor's) takes them, and the way back from the game screen calls `madeLevelLeft`.
    void playMadeLevel(const data::LevelDO& level);
    bool playsMadeLevel() const { return board.madeLevel.has_value(); }
    // Ends the test play: the board taken away and the game screen hidden.
    void leaveMadeLevel();
    std::function<void()> madeLevelLeft;

    // The progress the rules compare a won level with.
    std::int32_t lastLevel() const override { return levelSelect.lastLevel; }
    std::int32_t numberOfLevels() const override { return levelSelect.numberOfLevels; }
    void levelCompleted(std::int32_t level) override;

private:
    std::int32_t getNumberOfLevel();
    // Holds the stored progress to the levels there are (1 to their count open), with one line
    // when it did not fit: -1 opened no button, and beyond the count the last level's win never
    // brought the ending. The store keeps what it holds.
    void boundLastLevel();
    void loadLevel(std::int32_t levelNumber);
    // Whether the language file has an introduction entry for the level; one log line when not.
    bool hasIntroductionEntry(std::int32_t level);
    void writeLanguageTexts();
    void showStepCounter();
    // The pause's shade and the loss's control follow the board and the outcome, each frame.
    void followPause();

    // Each test play is a level number of its own below zero, so what keys its work by the level
    // (the hint's model) starts afresh on a changed board, and no progress key is ever one of them.
    std::int32_t madeLevelNumber_ = 0;
    // What the corner text shows now: level and steps.
    std::optional<std::pair<std::int32_t, int>> shownStepCounter_;
};

}  // namespace game
