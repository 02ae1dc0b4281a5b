#pragma once
// The game's rules on the board in play: what a finished step does, transfers and locks, and how a
// level is won or lost, with the game-over text that a loss fades in.
// The solver keeps a compact second copy of these rules (src/solver/step_rules.*, level_model.*):
// a rule changed here is changed there too, and tests/solver/step_rules_test.cpp, which plays
// both side by side, says where they part.

#include "board/cube_info.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "rules/play_outcome.h"

#include <cstdint>
#include <string>

namespace board {
class Board;
class Cube;
}  // namespace board
namespace engine {
class Engine;
}
namespace player {
class Player;
struct PlayerInfo;
}  // namespace player

namespace rules {

class LevelEnds;

class GameRules final {
public:
    GameRules(engine::Engine& engine, board::Board& board, LevelEnds& levelEnds);

    // Scene-set: the text shown when a level is lost and the element that fades it in.
    engine::Handle<engine::UiText> gameOverText;
    engine::Handle<engine::UiAlpha> gameOverTextCanvas;
    float gameOverTextAnimationConst = 0.1f;
    bool startGameOverTextAnimationEnabled = false;
    bool isGameOver = false;
    // Lost from the first loss on, even if a finish is reached after it; Won when a win comes
    // first. A fresh board sets it back to Playing; taking the deciding step back must too.
    PlayOutcome outcome = PlayOutcome::Playing;

    // Step resolution.
    void checkGameStatus(player::PlayerInfo& pInfo);
    void breakCube(player::PlayerInfo& pInfo);
    // Whether a shown character other than `leaving` stands on row `x`, column `y`: one still
    // walking has not arrived, even where its grid position already names the cell.
    bool anotherStandsOn(const player::PlayerInfo& leaving, std::int32_t x, std::int32_t y);
    // `x` is the row and `y` the column, as the design names them.
    void checkPlayerFall(std::int32_t x, std::int32_t y);
    void clearCubeFromObjects(const std::string& cubeRealCode);
    void removeObjectCube(const board::CubeInfo& cubeInfo);
    void openConnectedCubes(const board::CubeInfo& cubeInfo);

    // Transfers and locks.
    // "Destionation" and, below, "Falled" are the design's spellings, kept: they are its names.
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
    // One frame of the game-over text's fade-in.
    void fadeInGameOverText(float dt);

private:
    // The arrival cases of checkGameStatus that other rules specify.
    void transferArrival(board::Cube& cube, player::Player& player);
    void lockArrival(board::Cube& cube, player::Player& player);
    void finishArrival(player::Player& player);

    engine::Engine& engine_;
    board::Board& board_;
    LevelEnds& levelEnds_;
};

}  // namespace rules
