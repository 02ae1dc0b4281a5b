// The board in play: the cost of one frame of a large board with characters walking over it, and
// of resolving one step.
#include "app/game_session.h"
#include "board/cube.h"
#include "game/game_script.h"
#include "player/player.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SIDE = 64;
constexpr int CHARACTERS = 4;
constexpr int BAND = SIDE / CHARACTERS;
constexpr float DT = 1.0f / 60.0f;

// The code of a cell: a character at the start of each band of rows; otherwise mostly ordinary
// cubes, with the kinds that change nothing on arrival and a few slow timers mixed in.
std::string cellCode(int row, int column) {
    if (column == 0 && row % BAND == 0) {
        return "p_0" + std::to_string(row / BAND + 1);
    }
    const int cell = row * SIDE + column;
    if (cell % 97 == 0) {
        const int number = (cell / 97) % 100;
        return std::string("tm") + (number < 10 ? "0" : "") + std::to_string(number) + "*__99";
    }
    const char* kinds[] = {"o", "o", "o", "bc01", "o", "d", "o", "td09"};
    return kinds[cell % 8];
}

// A 64x64 level, written once into a temporary level pack.
std::filesystem::path writeGeneratedLevel() {
    const auto pack = std::filesystem::temp_directory_path() / "stepfall-bench-board";
    std::filesystem::create_directories(pack / "Levels");
    std::ofstream out(pack / "Levels" / "1.json");
    out << R"({"levelNumber": 1, "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}, "level": [)";
    for (int row = 0; row < SIDE; ++row) {
        out << (row ? "," : "") << R"({"row": [)";
        for (int column = 0; column < SIDE; ++column) {
            out << (column ? "," : "") << '"' << cellCode(row, column) << '"';
        }
        out << "]}";
    }
    out << "]}";
    return pack;
}

std::unique_ptr<app::GameSession> makeSession() {
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    config.levelPack = writeGeneratedLevel();
    config.language = "English";
    return std::make_unique<app::GameSession>(std::move(config));
}

// Each character walks its band of rows as a snake: along a row, down one, back along the next.
void queueSnake(player::Player& character) {
    for (int row = 0; row < BAND; ++row) {
        for (int step = 1; step < SIDE; ++step) {
            character.moveQueue.push_back(row % 2 == 0 ? player::Player::RIGHT : player::Player::LEFT);
        }
        character.moveQueue.push_back(player::Player::BACK);
    }
}

// Builds the level afresh with every character on its way, and lets the old board go.
void startWalking(app::GameSession& session) {
    session.startLevel(1);
    for (const auto& handle : session.game().board.playerCubes) {
        queueSnake(*handle);
    }
    session.runFrame(DT);
}

bool everyoneWalks(app::GameSession& session) {
    for (const auto& handle : session.game().board.playerCubes) {
        const player::Player* character = handle.get();
        if (character == nullptr || character->falling || (!character->walking && character->moveQueue.empty())) {
            return false;
        }
    }
    return true;
}

void FrameOf64x64BoardWithFourCharactersWalking(benchmark::State& state) {
    const auto session = makeSession();
    startWalking(*session);
    for (auto _ : state) {
        if (!everyoneWalks(*session)) {
            state.PauseTiming();
            startWalking(*session);
            state.ResumeTiming();
        }
        session->runFrame(DT);
    }
}
BENCHMARK(FrameOf64x64BoardWithFourCharactersWalking)->Unit(benchmark::kMicrosecond);

// One character's step from the ordinary cube at row 1, column 1 to the one beside it. After each
// step the cube left is stood up again, so that every step breaks a standing cube.
void StepOntoAnOrdinaryCube(benchmark::State& state) {
    const auto session = makeSession();
    game::GameScript& game = session->game();
    startWalking(*session);
    player::PlayerInfo step;
    step.code = "p_01";
    step.beforeX = 1;
    step.beforeY = 1;
    step.x = 1;
    step.y = 2;
    const engine::Handle<board::Cube> left = game.board.platformCubes->at(1, 1);
    for (auto _ : state) {
        game.breakCube(step);
        game.checkGameStatus(step);
        board::Cube& cube = *left;
        cube.isDied = false;
        cube.falling = false;
        cube.cubeInfo.health = 1;
        game.board.platformCubes->at(1, 1) = left;
    }
}
BENCHMARK(StepOntoAnOrdinaryCube)->Unit(benchmark::kMicrosecond);

}  // namespace
