// How a level ends: the finish arrival, the win that stores progress and moves on, the loss at a
// finish cube with the crash of the remaining cubes, the loss by falling, the game-over text.
#include "audio/audio_messages.h"
#include "board/board.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "data/run_state.h"
#include "engine/engine.h"
#include "engine/particle_effect.h"
#include "player/player.h"
#include "rules/game_rules.h"
#include "rules/level_ends.h"

#include <glm/geometric.hpp>

#include <limits>
#include <string_view>

namespace rules {

namespace {

constexpr std::string_view GAME_FINISHED_LOG_LINE = "oyun bitti";
// A loss whose remaining cubes all wait hidden crashes nothing, so no death countdown would lead
// back; the way back then starts as late as after a crush.
constexpr float HIDDEN_CUBES_RETURN_DELAY_SECONDS = 2.5f;

// Every cube on the board, if one is built, in board order.
template <class Visit>
void forEachCube(std::optional<board::CubeGrid>& grid, Visit&& visit) {
    if (grid) {
        grid->forEachCube(visit);
    }
}

}  // namespace

GameRules::GameRules(engine::Engine& engine, board::Board& board, LevelEnds& levelEnds)
    : engine_(engine), board_(board), levelEnds_(levelEnds) {}

void GameRules::finishArrival(player::Player& player) {
    const std::size_t characters = board_.playerCubes.size();
    if (characters > 1) {
        player.finished = true;
        if (static_cast<std::size_t>(getNumberOfFinishedPlayers()) < characters) {
            // Held on its finish cube until the others are done.
            setPlayerLock(player);
            return;
        }
    }
    if (checkGameFinish()) {
        nextLevel();
    } else {
        gameOver();
    }
}

bool GameRules::checkGameFinish() {
    bool onlyFinishLeft = true;
    forEachCube(board_.platformCubes, [&](board::Cube& cube) {
        const std::string& kind = cube.cubeInfo.kind();
        const bool brokenDestination = kind == board::kind::TRANSFER_DESTINATION && cube.isDied;
        if (kind != board::kind::FINISH && !brokenDestination) {
            onlyFinishLeft = false;
        }
    });
    return onlyFinishLeft;
}

std::int32_t GameRules::getNumberOfFinishedPlayers() {
    std::int32_t finishedCount = 0;
    for (const auto& character : board_.playerCubes) {
        if (const auto* player = character.get(); player != nullptr && player->finished) {
            ++finishedCount;
        }
    }
    return finishedCount;
}

void GameRules::setAllPlayersFinish() {
    for (const auto& character : board_.playerCubes) {
        if (auto* player = character.get()) {
            player->finished = true;
        }
    }
}

void GameRules::nextLevel() {
    if (outcome == PlayOutcome::Playing) {
        outcome = PlayOutcome::Won;
    }
    setNewLevel(data::runState(engine_).selectedLevel);
    setAllPlayersFinish();
    levelEnds_.setLevelBackground();
}

void GameRules::setNewLevel(std::int32_t level) {
    if (levelEnds_.lastLevel() < level) {
        if (level >= levelEnds_.numberOfLevels()) {
            // The closing sequence; the last level is never stored as completed.
            playFinishParticle();
            engine_.log().write(GAME_FINISHED_LOG_LINE);
            levelEnds_.goGameFinish();
            return;
        }
        levelEnds_.levelCompleted(level);
    }
    levelEnds_.goGameToGame();
    playFinishParticle();
    engine_.messages().send(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE);
}

void GameRules::gameOver() {
    if (!isGameOver) {
        showGameOverText();
        setAllPlayersFinish();
        killPlayer();
    }
    isGameOver = true;
}

void GameRules::killPlayer() {
    bool anyCubeSeen = false;
    forEachCube(board_.platformCubes, [&](board::Cube& cube) {
        if (cube.cubeInfo.kind() == board::kind::FINISH) {
            return;
        }
        player::Player* nearest = getNearestPlayer(cube.object().worldPosition());
        if (nearest == nullptr) {
            return;
        }
        cube.killPosition = nearest->object().worldPosition();
        cube.killPlayer();
        anyCubeSeen = anyCubeSeen || cube.object().activeInHierarchy();
    });
    if (!anyCubeSeen) {
        levelEnds_.goGameToLevel(HIDDEN_CUBES_RETURN_DELAY_SECONDS);
    }
}

player::Player* GameRules::getNearestPlayer(engine::Vec3 cubePosition) {
    if (board_.playerCubes.size() == 1) {
        return board_.playerCubes.front().get();
    }
    player::Player* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& character : board_.playerCubes) {
        auto* player = character.get();
        if (player == nullptr) {
            continue;
        }
        // Only a strictly nearer character replaces the best: of equals, the first listed wins.
        const float distance = glm::distance(player->object().worldPosition(), cubePosition);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = player;
        }
    }
    return nearest;
}

void GameRules::killPlayerAnimation() {
    for (const auto& character : board_.playerCubes) {
        if (auto* player = character.get()) {
            player->playKillParticle();
            player->playKillSound();
        }
    }
}

void GameRules::gameOverPlayerFalled() {
    if (!isGameOver) {
        showGameOverText();
        setAllPlayersFinish();
        levelEnds_.goGameToLevel(0.0f);
    }
    isGameOver = true;
}

void GameRules::showGameOverText() {
    // Every loss passes here: a dying character asks for the text, and both losses call it.
    outcome = PlayOutcome::Lost;
    if (startGameOverTextAnimationEnabled) {
        return;
    }
    if (auto* text = gameOverTextCanvas.get()) {
        text->alpha = 0.0f;
    }
    startGameOverTextAnimationEnabled = true;
}

// The fade stops too: one left running would bring the text back over the next attempt.
void GameRules::hideGameOverText() {
    if (auto* text = gameOverTextCanvas.get()) {
        text->alpha = 0.0f;
    }
    startGameOverTextAnimationEnabled = false;
}

void GameRules::playFinishParticle() {
    forEachCube(board_.platformCubes, [](board::Cube& cube) {
        if (cube.cubeInfo.kind() != board::kind::FINISH) {
            return;
        }
        if (auto* effect = cube.finishParticle.get()) {
            effect->play();
        }
    });
}

void GameRules::fadeInGameOverText(float dt) {
    if (!startGameOverTextAnimationEnabled) {
        return;
    }
    auto* text = gameOverTextCanvas.get();
    if (text == nullptr) {
        startGameOverTextAnimationEnabled = false;
        return;
    }
    if (text->alpha >= 1.0f) {
        startGameOverTextAnimationEnabled = false;
    }
    // The frame that ends the fade still adds its share.
    text->alpha += dt * gameOverTextAnimationConst;
}

}  // namespace rules
