// The board in play: the cost of one frame of a large board with characters walking over it, of
// building it, of the frame in which it is lost, and of resolving one step.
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

constexpr int CHARACTERS = 4;
constexpr int SMALL_SIDE = 64;
constexpr float DT = 1.0f / 60.0f;

// The code of a cell: a character at the start of each band of rows; otherwise mostly ordinary
// cubes, with the kinds that change nothing on arrival and a few slow timers mixed in.
std::string cellCode(int side, int row, int column) {
    const int band = side / CHARACTERS;
    if (column == 0 && row % band == 0) {
        return "p_0" + std::to_string(row / band + 1);
    }
    const int cell = row * side + column;
    if (cell % 97 == 0) {
        const int number = (cell / 97) % 100;
        return std::string("tm") + (number < 10 ? "0" : "") + std::to_string(number) + "*__99";
    }
    const char* kinds[] = {"o", "o", "o", "bc01", "o", "d", "o", "td09"};
    return kinds[cell % 8];
}

// A side x side level, written into a temporary level pack of its own.
std::filesystem::path writeGeneratedLevel(int side) {
    const auto pack = std::filesystem::temp_directory_path() / ("stepfall-bench-board-" + std::to_string(side));
    std::filesystem::create_directories(pack / "Levels");
    std::ofstream out(pack / "Levels" / "1.json");
    out << R"({"levelNumber": 1, "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}, "level": [)";
    for (int row = 0; row < side; ++row) {
        out << (row ? "," : "") << R"({"row": [)";
        for (int column = 0; column < side; ++column) {
            out << (column ? "," : "") << '"' << cellCode(side, row, column) << '"';
        }
        out << "]}";
    }
    out << "]}";
    return pack;
}

std::unique_ptr<app::GameSession> makeSession(int side) {
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    config.levelPack = writeGeneratedLevel(side);
    config.language = "English";
    return std::make_unique<app::GameSession>(std::move(config));
}

// Each character walks its band of rows as a snake: along a row, down one, back along the next.
void queueSnake(player::Player& character, int side) {
    for (int row = 0; row < side / CHARACTERS; ++row) {
        for (int step = 1; step < side; ++step) {
            character.moveQueue.push_back(row % 2 == 0 ? player::Player::RIGHT : player::Player::LEFT);
        }
        character.moveQueue.push_back(player::Player::BACK);
    }
}

// Builds the level afresh with every character on its way, and lets the old board go.
void startWalking(app::GameSession& session, int side) {
    session.startLevel(1);
    for (const auto& handle : session.game().board.playerCubes) {
        queueSnake(*handle, side);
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

// The board's side is the argument: 128 is the largest a level may be.
void FrameOfBoardWithFourCharactersWalking(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto session = makeSession(side);
    startWalking(*session, side);
    for (auto _ : state) {
        if (!everyoneWalks(*session)) {
            state.PauseTiming();
            startWalking(*session, side);
            state.ResumeTiming();
        }
        session->runFrame(DT);
    }
}
BENCHMARK(FrameOfBoardWithFourCharactersWalking)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// Building the level and its first frame, the old board let go.
void StartOfBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto session = makeSession(side);
    for (auto _ : state) {
        startWalking(*session, side);
    }
}
BENCHMARK(StartOfBoard)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// The loss at a finish cube: every cube left rises to crash, each playing its effect for the first
// time, and the frame that starts it. The level is built afresh, untimed, for each loss.
void LossOfBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto session = makeSession(side);
    for (auto _ : state) {
        state.PauseTiming();
        startWalking(*session, side);
        session->game().unlockPlayerForIntroAnimation();
        session->runFrame(DT);
        state.ResumeTiming();
        session->game().stepStarting();
        session->game().gameOver();
        session->runFrame(DT);
    }
}
BENCHMARK(LossOfBoard)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// One character's step from the ordinary cube at row 1, column 1 to the one beside it. After each
// step the cube left is stood up again, so that every step breaks a standing cube.
void StepOntoAnOrdinaryCube(benchmark::State& state) {
    const auto session = makeSession(SMALL_SIDE);
    game::GameScript& game = session->game();
    startWalking(*session, SMALL_SIDE);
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
