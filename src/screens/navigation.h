#pragma once
// The four screens of the game scene and the ways between them: each shown or hidden at once, or
// reached by one of the transition's timed fades, and the way back one screen.

#include "engine/handle.h"
#include "engine/scene_object.h"

namespace screens {

class GameScreenExit;
class PanelTransition;

class Navigation final {
public:
    // `main`: the main object, whose wake-up stage holds the screen during the ending.
    Navigation(engine::SceneObject& main, GameScreenExit& gameScreenExit);

    // Scene-set screens: the lobby, the level list, the game screen's interface layer and the
    // game-over screen shown over it.
    engine::Handle<engine::SceneObject> lobbyObject;
    engine::Handle<engine::SceneObject> levelObject;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> gameOverObject;
    // The level editor's screen, which the way back one screen leaves for the lobby.
    engine::Handle<engine::SceneObject> editorObject;
    // Scene-set: the question over the lobby before the game closes, where the platform offers a
    // quit (engine::Engine::quitOffered).
    engine::Handle<engine::SceneObject> quitPanel;
    // Scene-set: the credits card, which stands over the lobby while it shows; no question comes
    // behind it.
    engine::Handle<engine::SceneObject> creditsCard;
    // The transition component on the main object, found at the controller's creation step.
    engine::Handle<PanelTransition> panelTransition;

    // At once.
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

    // By the transition's fades.
    void goLobbyToLevel();
    void goLevelToGame();
    void goLevelToGameWithoutAnimation();
    void goGameToLevel(float delay);
    void goGameToGame();
    void goGameFinish();
    // Escape: the game screen gives way to the level list, the level list to the lobby, at once;
    // on the lobby the quit's question comes, or goes again; nothing while a transition runs.
    void goBackOneScreen();
    // The quit's question on the lobby, where a quit is offered; nothing elsewhere.
    void askToQuit();
    // Its answers: the game closes after this frame, or the question goes.
    void quitGame();
    void stayInGame();

private:
    engine::SceneObject& main_;
    GameScreenExit& gameScreenExit_;
};

}  // namespace screens
