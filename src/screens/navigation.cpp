// The game controller's ways between the screens: each starts one transition with its timing,
// and the way back one screen, at once.
#include "game/game_script.h"
#include "screens/panel_transition.h"
#include "screens/wake_up_stage.h"

namespace game {

namespace {

// Seconds of each cover's fade on the game's paths between the screens.
constexpr float LOBBY_FADE_OUT_SECONDS = 1.0f;
constexpr float LEVEL_FADE_IN_FROM_LOBBY_SECONDS = 1.5f;
constexpr float LEVEL_FADE_SECONDS = 1.0f;
constexpr float GAME_FADE_SECONDS = 1.0f;

}  // namespace

void GameScript::goLobbyToLevel() {
    if (auto* transition = panelTransition.get()) {
        transition->lobbyToLevelAnimation(LOBBY_FADE_OUT_SECONDS, LEVEL_FADE_IN_FROM_LOBBY_SECONDS);
    }
}

void GameScript::goLevelToGame() {
    if (auto* transition = panelTransition.get()) {
        transition->levelToGameAnimation(LEVEL_FADE_SECONDS, GAME_FADE_SECONDS);
    }
}

void GameScript::goLevelToGameWithoutAnimation() {
    if (auto* transition = panelTransition.get()) {
        transition->levelToGameWithoutAnimation();
    }
}

void GameScript::goGameToLevel(float delay) {
    if (auto* transition = panelTransition.get()) {
        transition->gameToLevelAnimation(GAME_FADE_SECONDS, LEVEL_FADE_SECONDS, delay);
    }
}

void GameScript::goGameToGame() {
    if (auto* transition = panelTransition.get()) {
        transition->gameToGameAnimation(GAME_FADE_SECONDS);
    }
}

// Mid-fade the screens are crossed: the transition would carry on over whatever this showed.
void GameScript::goBackOneScreen() {
    if (const auto* transition = panelTransition.get(); transition != nullptr && transition->anyTransitionPlaying()) {
        return;
    }
    // The ending gives the screen back by itself; leaving it early would leave its credits
    // scrolling over the level list.
    if (const auto* stage = object().getComponent<screens::WakeUpStage>(); stage != nullptr && stage->staged()) {
        return;
    }
    if (const auto* game = gamePanel.get(); game != nullptr && game->activeSelf()) {
        goLevelPanel();
    } else if (const auto* levels = levelObject.get(); levels != nullptr && levels->activeSelf()) {
        goLobbyPanel();
    }
}

void GameScript::goGameFinish() {
    if (auto* transition = panelTransition.get()) {
        transition->gameFinishAnimation();
    }
}

}  // namespace game
