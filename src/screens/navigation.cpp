// The ways between the screens: each starts one transition with its timing, and the way back one
// screen, at once.
#include "screens/navigation.h"

#include "engine/engine.h"
#include "engine/object_handles.h"
#include "screens/game_screen_exit.h"
#include "screens/panel_transition.h"
#include "screens/screens_messages.h"
#include "screens/wake_up_stage.h"

namespace screens {

namespace {

// Seconds of each cover's fade on the game's paths between the screens.
constexpr float LOBBY_FADE_OUT_SECONDS = 1.0f;
constexpr float LEVEL_FADE_IN_FROM_LOBBY_SECONDS = 1.5f;
constexpr float LEVEL_FADE_SECONDS = 1.0f;
constexpr float GAME_FADE_SECONDS = 1.0f;

}  // namespace

Navigation::Navigation(engine::SceneObject& main, GameScreenExit& gameScreenExit)
    : main_(main), gameScreenExit_(gameScreenExit) {}

// Shown at once, so shown uncovered: a cover left up by the last transition would hide it for good.
void Navigation::showLobbyPanel() {
    setActive(lobbyObject, true);
    if (auto* transition = panelTransition.get()) {
        transition->uncoverLobby();
    }
}
void Navigation::hideLobbyPanel() { setActive(lobbyObject, false); }
void Navigation::showLevelPanel() {
    setActive(levelObject, true);
    if (auto* transition = panelTransition.get()) {
        transition->uncoverLevel();
    }
}
void Navigation::hideLevelPanel() { setActive(levelObject, false); }
void Navigation::showGamePanel() {
    setActive(gamePanel, true);
    if (auto* transition = panelTransition.get()) {
        transition->uncoverGame();
    }
}
void Navigation::hideGamePanel() { setActive(gamePanel, false); }
void Navigation::showGameOverPanel() { setActive(gameOverObject, true); }
void Navigation::hideGameOverPanel() { setActive(gameOverObject, false); }

void Navigation::goLobbyPanel() {
    hideGameOverPanel();
    hideLevelPanel();
    hideGamePanel();
    showLobbyPanel();
}

void Navigation::goGameOverPanel() {
    hideLevelPanel();
    hideLobbyPanel();
    showGamePanel();
    showGameOverPanel();
}

void Navigation::goLobbyToLevel() {
    if (auto* transition = panelTransition.get()) {
        transition->lobbyToLevelAnimation(LOBBY_FADE_OUT_SECONDS, LEVEL_FADE_IN_FROM_LOBBY_SECONDS);
    }
}

void Navigation::goLevelToGame() {
    if (auto* transition = panelTransition.get()) {
        transition->levelToGameAnimation(LEVEL_FADE_SECONDS, GAME_FADE_SECONDS);
    }
}

void Navigation::goLevelToGameWithoutAnimation() {
    if (auto* transition = panelTransition.get()) {
        transition->levelToGameWithoutAnimation();
    }
}

void Navigation::goGameToLevel(float delay) {
    if (auto* transition = panelTransition.get()) {
        transition->gameToLevelAnimation(GAME_FADE_SECONDS, LEVEL_FADE_SECONDS, delay);
    }
}

void Navigation::goGameToGame() {
    if (auto* transition = panelTransition.get()) {
        transition->gameToGameAnimation(GAME_FADE_SECONDS);
    }
}

// Mid-fade the screens are crossed: the transition would carry on over whatever this showed.
void Navigation::goBackOneScreen() {
    if (const auto* transition = panelTransition.get(); transition != nullptr && transition->anyTransitionPlaying()) {
        return;
    }
    // The ending gives the screen back by itself, or skips to where it does for a player who has
    // seen it; leaving it any other way would leave its credits scrolling over the level list.
    if (const auto* stage = main_.getComponent<WakeUpStage>(); stage != nullptr && stage->staged()) {
        main_.engine().messages().send(SKIP_ENDING_MESSAGE);
        return;
    }
    if (const auto* game = gamePanel.get(); game != nullptr && game->activeSelf()) {
        gameScreenExit_.goLevelPanel();
    } else if (const auto* levels = levelObject.get(); levels != nullptr && levels->activeSelf()) {
        goLobbyPanel();
    } else if (const auto* editor = editorObject.get(); editor != nullptr && editor->activeSelf()) {
        setActive(editorObject, false);
        goLobbyPanel();
    } else if (isActive(quitPanel)) {
        stayInGame();
    } else {
        askToQuit();
    }
}

void Navigation::askToQuit() {
    if (main_.engine().quitOffered() && isActive(lobbyObject) && !isActive(creditsCard)) {
        setActive(quitPanel, true);
    }
}

void Navigation::quitGame() {
    if (isActive(quitPanel)) {
        main_.engine().requestQuit();
    }
}

void Navigation::stayInGame() { setActive(quitPanel, false); }

void Navigation::goGameFinish() {
    if (auto* transition = panelTransition.get()) {
        transition->gameFinishAnimation();
    }
}

}  // namespace screens
