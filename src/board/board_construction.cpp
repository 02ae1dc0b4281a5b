// Building the board of a level from its file, clearing it, finding characters and cubes again,

#include "engine/object_handles.h"
// the waiting state it is built in, the tutorial hints on it, and the restart and leave controls.
#include "animation/tutorial_hand_fade.h"
#include "board/cell_code.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/grid_place.h"
#include "board/level_build.h"
#include "engine/content_error.h"
#include "engine/engine.h"
#include "engine/printable_text.h"
#include "game/game_script.h"
#include "game/text_rules.h"
#include "player/player.h"

#include <string_view>
#include <vector>

namespace game {

namespace {

// A level whose introduction text is blank has no intro card to release or show the board.
bool hasNoIntro(const engine::Handle<engine::UiText>& introductionText) {
    const auto* text = introductionText.get();
    return isBlank(text != nullptr ? std::string_view(text->text) : std::string_view());
}

}  // namespace

board::CubeInfo GameScript::recognizeCubeType(const std::string& type) { return board::decodeCellCode(type); }

void GameScript::loadLevel(std::int32_t levelNumber) {
    // A level lost a moment ago must not say so over the new attempt.
    hideGameOverText();
    hideTutorial();
    clearPlatform();
    setGameBackground(levelNumber);
    introCheck();
    engine::SceneObject* board = platform.get();
    if (board == nullptr) {
        engine().log().write(levelResource(levelNumber) + ": the scene has no platform to build the level on");
        return;
    }
    try {
        loadedLevel = levelController.LoadLevelData(levelNumber);
        board::fitGridSize(loadedLevel);
        platformCubes.emplace(loadedLevel.height, loadedLevel.width);
        board->localPosition = {loadedLevel.position.x, loadedLevel.position.y, loadedLevel.position.z};
        board::forEachCell(loadedLevel, levelResource(levelNumber),
                           [this](const std::string& code, engine::Vec3 position) { createCube(code, position); });
    } catch (const engine::ContentFault& fault) {
        // Half a board would be a different puzzle: build nothing rather than that.
        engine().log().write(fault.error().describe());
        clearPlatform();
        loadedLevel = {};
        return;
    }
    lockPlayerForIntroAnimation();
}

void GameScript::createCube(const std::string& type, engine::Vec3 position) {
    board::CubeInfo info = recognizeCubeType(type);
    const std::string kind = info.kind();
    if (kind == board::kind::EMPTY) {
        return;
    }
    engine::SceneObject* board = platform.get();
    if (board == nullptr || !platformCubes) {
        board::cellFault(type, "there is no board to put it on");
    }
    const std::int32_t row = engine::truncateToInt(-position.z);
    const std::int32_t column = engine::truncateToInt(position.x);
    engine::SceneObject* made = nullptr;
    if (kind == board::kind::CHARACTER) {
        engine::SceneObject* character = prefabObjects.getPlayerObject();
        if (character == nullptr) {
            board::cellFault(type, "there is no character template");
        }
        board::place(*character, *board, board::characterPlace(row, column), loadedLevel.rotationY);
        auto* player = character->getComponent<player::Player>();
        if (player == nullptr) {
            board::cellFault(type, "the character template has no Player");
        }
        player->pInfo.code = type;
        // Set now, not at the character's first frame: a hidden character has no frame until it is
        // shown, and the rules must not see it at row 0, column 0 meanwhile (a timer there would
        // take it).
        player->pInfo.x = row;
        player->pInfo.y = column;
        playerCubes.push_back(engine::handleOf(*player));
        if (info.cubeConnected) {
            character->setActive(false);
            player->connectedCube = true;
            player->connectedCubeCode = info.cubeConnectedCode;
            player->connectedCubeNumber = info.cubeConnectedNumber;
        }
        made = prefabObjects.getOriginalObject();
        info.cubeCode = std::string(board::kind::ORDINARY);
    } else {
        made = prefabObjects.getCubeObject(kind);
        if (kind == board::kind::DOUBLE) {
            info.health = board::kind::DOUBLE_HEALTH;
        }
    }
    if (made == nullptr) {
        board::cellFault(type, kind.empty() ? "not a cell code of 1, 4, 9 or 14 characters with a cube kind"
                                     : engine::quoteText(kind) + " is no cube kind with a template");
    }
    board::place(*made, *board, board::cubePlace(row, column), 0.0f);
    auto* cube = made->getComponent<board::Cube>();
    if (cube == nullptr) {
        board::cellFault(type, "the template of '" + info.kind() + "' has no Cube");
    }
    if (board::hiddenAtBuild(info)) {
        made->setActive(false);
    }
    cube->cubeInfo = std::move(info);
    platformCubes->at(row, column) = engine::handleOf(*cube);
}

void GameScript::clearPlatform() {
    board::destroyBoardObjects(platform.get());
    platformCubes.reset();
    playerCubes.clear();
    deletedCubes.clear();
}

void GameScript::setGameBackground(std::int32_t levelNumber) {
    auto* image = bgAnimatedImage.get();
    auto* rect = image != nullptr ? image->object().getComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr || numberOfLevels <= 0) {
        return;
    }
    const float width = rect->width();
    const float shift = static_cast<float>(levelNumber - 1) * (width / static_cast<float>(numberOfLevels));
    const float limit = width - screenWidth;
    rect->anchoredPosition = {limit < shift ? -limit : -shift, 0.0f};
}

player::Player* GameScript::findPlayer(const std::string& code) {
    if (playerCubes.size() == 1) {
        return playerCubes.front().get();
    }
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get(); character != nullptr && character->pInfo.code == code) {
            return character;
        }
    }
    return nullptr;
}

std::optional<board::GridIndex> GameScript::findCubeIndex(const std::string& code) {
    if (!platformCubes) {
        return std::nullopt;
    }
    return platformCubes->findCube([&](const board::Cube& cube) { return cube.cubeInfo.cubeRealCode == code; });
}

void GameScript::lockPlayerForIntroAnimation() {
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get()) {
            character->introAnimationWaiting = true;
        }
    }
    if (!platformCubes) {
        return;
    }
    platformCubes->forEachCube([](board::Cube& cube) { cube.introAnimationWaiting = true; });
}

void GameScript::unlockPlayerForIntroAnimation() {
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get()) {
            character->introAnimationWaiting = false;
        }
    }
    if (!platformCubes) {
        return;
    }
    platformCubes->forEachCube([](board::Cube& cube) { cube.introAnimationWaiting = false; });
}

void GameScript::unlockPlayerForNoIntroAnimation() {
    if (hasNoIntro(introductionText)) {
        unlockPlayerForIntroAnimation();
    }
}

void GameScript::restartGame() {
    isGameOver = false;
    loadLevel(selectedLevel);
    if (!platformCubes) {
        // The level could not be built: back to the list, where another level can be picked.
        goLevelPanel();
        return;
    }
    hideGameOverPanel();
    showGamePanel();
    if (hasNoIntro(introductionText)) {
        // Without an intro card nothing else would show the board that is released here.
        setActive(platform, true);
    }
    // An intro card covers the board again: it holds the characters and the timers until the
    // player dismisses it, as on the way in from the level list, or a timer would run out unseen.
    unlockPlayerForNoIntroAnimation();
}

void GameScript::goLevelPanel() {
    cancelIntroCard();
    clearPlatform();
    hideGameOverPanel();
    hideLobbyPanel();
    hideGamePanel();
    showLevelPanel();
}

void GameScript::checkTutorial() {
    const bool first = selectedLevel == 1;
    setActive(tutorialHand, first);
    // A new attempt shows the swipe hint again, though the last one's first step faded it away.
    if (auto* hand = tutorialHand.get(); hand != nullptr && first) {
        if (auto* fade = hand->getComponent<animation::TutorialHandFade>()) {
            fade->show();
        }
    }
    setActive(tutorialText, first);
    setActive(tutorialArrow, first);
    if (!platformCubes) {
        return;
    }
    platformCubes->forEachCube([first](board::Cube& cube) {
        if (cube.cubeInfo.kind() != board::kind::FINISH) {
            return;
        }
        if (first) {
            cube.showArrow();
        } else {
            cube.hideArrow();
        }
    });
}

}  // namespace game
