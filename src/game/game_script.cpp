#include "game/game_script.h"

#include "engine/engine.h"
#include "engine/object_handles.h"
#include "screens/panel_transition.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

// The start-up line is the same on every device, whatever the language or the files present.
constexpr std::array<std::string_view, 7> LOGGED_LANGUAGES = {"German",  "Chinese", "French", "Italian",
                                                               "Russian", "Spanish", "Arabic"};

std::string languagesLine() {
    std::string line = "lang: ";
    for (std::size_t i = 0; i < LOGGED_LANGUAGES.size(); ++i) {
        line += (i == 0 ? "" : "-") + std::string(LOGGED_LANGUAGES[i]);
    }
    return line;
}

}  // namespace

GameScript::GameScript(engine::SceneObject& owner)
    : MessageReceiver(owner),
      levelController(owner.engine().resources(), owner.engine().log()),
      playerController(owner.engine().prefs()),
      prefabObjects(owner.engine()) {
    // One game controller per run: a new controller is a new run of the game.
    selectedLevel = 0;
}

const engine::MessageTable<GameScript>& GameScript::messageTable() {
    static const engine::MessageTable<GameScript> table = [] {
        engine::MessageTable<GameScript> t;
        t.on("goLobbyToLevel", &GameScript::goLobbyToLevel)
            .on("levelScrollRight", &GameScript::levelScrollRight)
            .on("hideGameOverText", &GameScript::hideGameOverText)
            .on("unlockPlayerForIntroAnimation", &GameScript::unlockPlayerForIntroAnimation)
            .on("clearPlatform", &GameScript::clearPlatform)
            .on("selectLastLevel", &GameScript::selectLastLevel)
            .on("unlockPlayerForNoIntroAnimation", &GameScript::unlockPlayerForNoIntroAnimation)
            .on("breakCube", &GameScript::breakCube)
            .on("checkGameStatus", &GameScript::checkGameStatus)
            .on("showGameOverText", &GameScript::showGameOverText)
            .on("gameOverPlayerFalled", &GameScript::gameOverPlayerFalled)
            .on("goGameToLevel", &GameScript::goGameToLevel)
            .on("clearCubeFromObjects", &GameScript::clearCubeFromObjects)
            .on("killPlayerAnimation", &GameScript::killPlayerAnimation)
            .on("checkTutorial", &GameScript::checkTutorial)
            .on("startCreditsAnimation", &GameScript::startCreditsAnimation);
        return t;
    }();
    return table;
}

void GameScript::awake() {
    selectedLanguage = levelController.LoadLanguageData(engine().systemLanguage());
    if (auto* transition = object().getComponent<screens::PanelTransition>()) {
        panelTransition = engine::handleOf(*transition);
    }
    if (auto* text = tutorialText.get()) {
        text->text = selectedLanguage.tutorial;
    }
    if (auto* text = gameOverText.get()) {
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
    lastLevel = playerController.getLastLevel();
    numberOfLevels = getNumberOfLevel();
    createLevelNumbers();
    setLevelBackground();
    engine().log().write(languagesLine());
}

void GameScript::update(float dt) {
    followScreenWidth();
    fadeInGameOverText(dt);
}

std::int32_t GameScript::getNumberOfLevel() { return engine().resources().count("Levels/"); }

std::string GameScript::levelResource(std::int32_t levelNumber) const {
    return data::LevelController::levelResource(levelNumber);
}

// Shown at once, so shown uncovered: a cover left up by the last transition would hide it for good.
void GameScript::showLobbyPanel() {
    setActive(lobbyObject, true);
    if (auto* transition = panelTransition.get()) {
        transition->uncoverLobby();
    }
}
void GameScript::hideLobbyPanel() { setActive(lobbyObject, false); }
void GameScript::showLevelPanel() {
    setActive(levelObject, true);
    if (auto* transition = panelTransition.get()) {
        transition->uncoverLevel();
    }
}
void GameScript::hideLevelPanel() { setActive(levelObject, false); }
void GameScript::showGamePanel() {
    setActive(gamePanel, true);
    if (auto* transition = panelTransition.get()) {
        transition->uncoverGame();
    }
}
void GameScript::hideGamePanel() { setActive(gamePanel, false); }
void GameScript::showGameOverPanel() { setActive(gameOverObject, true); }
void GameScript::hideGameOverPanel() { setActive(gameOverObject, false); }

void GameScript::goLobbyPanel() {
    hideGameOverPanel();
    hideLevelPanel();
    hideGamePanel();
    showLobbyPanel();
}

void GameScript::goGameOverPanel() {
    hideLevelPanel();
    hideLobbyPanel();
    showGamePanel();
    showGameOverPanel();
}

void GameScript::hideTutorial() {
    setActive(tutorialHand, false);
    setActive(tutorialText, false);
    setActive(tutorialArrow, false);
}

}  // namespace game
