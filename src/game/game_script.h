#pragma once
// The game's central component on the main object: screens, the board of the level in play, the
// loaded level and language, the player's progress, and the receiver of most named messages.
// Its operations live with their subsystem (board/, rules/, screens/, ...); this header is the class.

#include "board/cube_info.h"
#include "board/cube_grid.h"
#include "board/prefab_objects.h"
#include "data/language_do.h"
#include "data/level_controller.h"
#include "data/level_do.h"
#include "data/player_controller.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/language_text.h"
#include "player/player_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace board {
class Cube;
}
namespace player {
class Player;
}
namespace screens {
class PanelTransition;
}

namespace game {

class GameScript final : public engine::MessageReceiver<GameScript> {
public:
    explicit GameScript(engine::SceneObject& owner);

    static const engine::MessageTable<GameScript>& messageTable();

    void awake() override;
    void start() override;
    void update(float dt) override;

    // Scene-set references.
    engine::Handle<engine::SceneObject> platform;
    engine::Handle<engine::SceneObject> lobbyObject;
    engine::Handle<engine::SceneObject> gameOverObject;
    engine::Handle<engine::SceneObject> levelObject;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::UiText> introductionText;
    engine::Handle<engine::UiImage> introductionTextImage;
    engine::Handle<engine::UiImage> creditsBgImage;
    engine::Handle<engine::UiImage> bgAnimatedImage;
    engine::Handle<engine::UiRect> scrollContent;
    engine::Handle<engine::ScrollView> levelScrollRect;
    engine::Handle<engine::SceneObject> tutorialHand;
    engine::Handle<engine::SceneObject> tutorialArrow;
    engine::Handle<engine::UiText> tutorialText;
    engine::Handle<engine::UiText> gameOverText;
    engine::Handle<engine::UiAlpha> gameOverTextCanvas;
    float gameOverTextAnimationConst = 0.1f;
    bool startGameOverTextAnimationEnabled = false;
    std::vector<engine::Handle<engine::Button>> levelButtons;
    // The scene's other texts in the player's language (the credits control, the credits' lines),
    // written in at the creation step with the tutorial and the game-over text.
    std::vector<LanguageText> languageTexts;

    // Set at the creation step.
    engine::Handle<screens::PanelTransition> panelTransition;

    // The board of the level in play: absent before the first build and after clearing.
    std::optional<board::CubeGrid> platformCubes;
    std::vector<engine::Handle<player::Player>> playerCubes;
    std::vector<board::DeletedCube> deletedCubes;

    data::LevelController levelController;
    data::LanguageDO selectedLanguage;
    data::PlayerController playerController;
    board::PrefabObjects prefabObjects;
    data::LevelDO loadedLevel;

    std::int32_t numberOfLevels = 0;
    // The level being played, from 1; 0 until a level is first picked. One value for the run.
    static inline std::int32_t selectedLevel = 0;
    bool isGameOver = false;
    std::int32_t lastLevel = 0;
    float screenWidth = 0.0f;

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
    void goLevelPanel();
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
    void goGameToLevel(float delay);
    void goGameToGame();
    void goGameFinish();
    // Escape: the game screen gives way to the level list, the level list to the lobby, at once;
    // nothing while a transition runs.
    void goBackOneScreen();

    // Level select.
    void calculateScreenSize();
    void setLevelBackground();
    void selectLastLevel();
    void levelScrollRight();
    void atvSetLevelAgain();
    void printCurrentLevel();

    // Scrolling credits.
    void startCreditsAnimation();

    // Level picking, reached through the level buttons (and the command line's --level).
    void selectLevel(std::int32_t level);

private:
    std::int32_t getNumberOfLevel();
    void loadLevel(std::int32_t levelNumber);
    void createCube(const std::string& type, engine::Vec3 position);
    void createLevelNumbers();
    void openNewLevel(std::int32_t levelNumber);
    // Whether the language file has an introduction entry for the level; one log line when not.
    bool hasIntroductionEntry(std::int32_t level);

    // The arrival cases of checkGameStatus that other rules specify.
    void transferArrival(board::Cube& cube, player::Player& player);
    void lockArrival(board::Cube& cube, player::Player& player);
    void finishArrival(player::Player& player);
    // The fourth step of loadLevel: start the intro card when the introduction text is not blank,
    // otherwise clear the introduction image.
    void introCheck();
    // A card still up when its level is left goes with the board, releasing nothing.
    void cancelIntroCard();
    // One frame of the game-over text's fade-in.
    void fadeInGameOverText(float dt);
    // A window resized or turned upright after start-up: the level list is measured again, so
    // that it keeps fitting the screen and its open buttons stay in view.
    void followScreenWidth();
    // The level being built, for fault messages ("Levels/3").
    std::string levelResource(std::int32_t levelNumber) const;
};

}  // namespace game
