// Operations of GameScript not built yet; each moves to its subsystem's file when it is written.
#include "game/game_script.h"

namespace game {

// Answers false whatever the state of play.
bool GameScript::checkGameFinish() { return false; }
// Zero here does not depend on how many characters the board holds.
std::int32_t GameScript::getNumberOfFinishedPlayers() { return 0; }
void GameScript::setAllPlayersFinish() {}
void GameScript::nextLevel() {}
// The cast to void marks the parameter as deliberately unused, which keeps compilers from warning
// about it; the operations below that take arguments do the same.
void GameScript::setNewLevel(std::int32_t level) { (void)level; }
void GameScript::gameOver() {}
void GameScript::killPlayer() {}
// Yields null for every position, so a caller has to test the result before using it.
player::Player* GameScript::getNearestPlayer(engine::Vec3 cubePosition) { (void)cubePosition; return nullptr; }
void GameScript::killPlayerAnimation() {}
void GameScript::gameOverPlayerFalled() {}
void GameScript::showGameOverText() {}
void GameScript::hideGameOverText() {}
void GameScript::playFinishParticle() {}
void GameScript::finishArrival(player::Player& player) { (void)player; }
void GameScript::fadeInGameOverText(float dt) { (void)dt; }
void GameScript::introCheck() {}
void GameScript::goLobbyToLevel() {}
void GameScript::goLevelToGame() {}
void GameScript::goLevelToGameWithoutAnimation() {}
void GameScript::goGameToLevel(float delay) { (void)delay; }
void GameScript::goGameToGame() {}
void GameScript::goGameFinish() {}
void GameScript::calculateScreenSize() {}
void GameScript::setLevelBackground() {}
void GameScript::selectLastLevel() {}
void GameScript::levelScrollRight() {}
void GameScript::atvSetLevelAgain() {}
void GameScript::selectLevel(std::int32_t level) { (void)level; }
void GameScript::createLevelNumbers() {}
void GameScript::openNewLevel(std::int32_t levelNumber) { (void)levelNumber; }

}  // namespace game

#include "screens/panel_transition.h"

namespace screens {
// Has no effect on the panel: the frame time is discarded, and calling it any number of times
// changes nothing.
void PanelTransition::update(float dt) { (void)dt; }
}  // namespace screens
