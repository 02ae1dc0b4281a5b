// Operations of GameScript not built yet; each moves to its subsystem's file when it is written.
#include "game/game_script.h"

namespace game {

board::CubeInfo GameScript::recognizeCubeType(const std::string& type) { (void)type; return {}; }
void GameScript::clearPlatform() {}
void GameScript::setGameBackground(std::int32_t levelNumber) { (void)levelNumber; }
player::Player* GameScript::findPlayer(const std::string& code) { (void)code; return nullptr; }
std::optional<board::GridIndex> GameScript::findCubeIndex(const std::string& code) { (void)code; return {}; }
void GameScript::lockPlayerForIntroAnimation() {}
void GameScript::unlockPlayerForIntroAnimation() {}
void GameScript::unlockPlayerForNoIntroAnimation() {}
void GameScript::restartGame() {}
void GameScript::goLevelPanel() {}
void GameScript::checkTutorial() {}
void GameScript::loadLevel(std::int32_t levelNumber) { (void)levelNumber; }
void GameScript::createCube(const std::string& type, engine::Vec3 position) { (void)type; (void)position; }
void GameScript::checkGameStatus(player::PlayerInfo& pInfo) { (void)pInfo; }
void GameScript::breakCube(player::PlayerInfo& pInfo) { (void)pInfo; }
void GameScript::checkPlayerFall(std::int32_t x, std::int32_t y) { (void)x; (void)y; }
void GameScript::clearCubeFromObjects(const std::string& cubeRealCode) { (void)cubeRealCode; }
void GameScript::removeObjectCube(const board::CubeInfo& cubeInfo) { (void)cubeInfo; }
void GameScript::openConnectedCubes(const board::CubeInfo& cubeInfo) { (void)cubeInfo; }
void GameScript::moveTransferDestionation(const board::CubeInfo& cubeInfo, player::Player& player) { (void)cubeInfo; (void)player; }
void GameScript::setPlayerLock(player::Player& playerScript) { (void)playerScript; }
std::int32_t GameScript::getNumberOfLockedPlayers() { return 0; }
void GameScript::transferArrival(board::Cube& cube, player::Player& player) { (void)cube; (void)player; }
void GameScript::lockArrival(board::Cube& cube, player::Player& player) { (void)cube; (void)player; }
bool GameScript::checkGameFinish() { return false; }
std::int32_t GameScript::getNumberOfFinishedPlayers() { return 0; }
void GameScript::setAllPlayersFinish() {}
void GameScript::nextLevel() {}
void GameScript::setNewLevel(std::int32_t level) { (void)level; }
void GameScript::gameOver() {}
void GameScript::killPlayer() {}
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
void GameScript::printCurrentLevel() {}
void GameScript::selectLevel(std::int32_t level) { (void)level; }
void GameScript::createLevelNumbers() {}
void GameScript::openNewLevel(std::int32_t levelNumber) { (void)levelNumber; }

}  // namespace game

#include "screens/panel_transition.h"

namespace screens {
void PanelTransition::update(float dt) { (void)dt; }
}  // namespace screens
