// Taking a step back: the undo of one ordinary step, and of a lost level whose every cube rose to
// crash, on the largest shipped level and on a generated 64x64 board.
#include "app/game_session.h"
#include "board/grid_place.h"
#include "game/game_script.h"
#include "player/player.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr int GENERATED_SIDE = 64;
constexpr float DT = 1.0f / 60.0f;

// The shipped level with the most cells: the content grows, so it is found, not named.
int largestShippedLevel() {
    int largest = 1;
    std::size_t mostCells = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Levels")) {
        std::ifstream in(entry.path());
        const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
        if (!level.is_object() || !level.contains("level")) {
            continue;
        }
        std::size_t cells = 0;
        for (const auto& row : level["level"]) {
            cells += row["row"].size();
        }
        if (cells > mostCells) {
            mostCells = cells;
            largest = std::stoi(entry.path().stem().string());
        }
    }
    return largest;
}

// One character in the top left corner of a board of ordinary cubes, with a double cube in every
// fifth cell and a slow timer in every thirty-first; no intro card holds it.
std::filesystem::path writeGeneratedPack(int side) {
    const auto pack = std::filesystem::temp_directory_path() / ("stepfall-bench-undo-" + std::to_string(side));
    std::filesystem::create_directories(pack / "Levels");
    std::filesystem::create_directories(pack / "Languages");
    std::ofstream(pack / "Languages" / "English.json") << R"({"introduction": [""]})";
    std::ofstream out(pack / "Levels" / "1.json");
    out << R"({"levelNumber": 1, "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}, "level": [)";
    for (int row = 0; row < side; ++row) {
        out << (row ? "," : "") << R"({"row": [)";
        for (int column = 0; column < side; ++column) {
            const int cell = row * side + column;
            const char* code = cell == 0 ? "p" : (cell % 31 == 0 ? "tm01*__99" : (cell % 5 == 0 ? "d" : "o"));
            out << (column ? "," : "") << '"' << code << '"';
        }
        out << "]}";
    }
    out << "]}";
    return pack;
}

// The session in play on its level, released, with every cube and character started.
std::unique_ptr<app::GameSession> makeSession(bool generated) {
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    if (generated) {
        config.levelPack = writeGeneratedPack(GENERATED_SIDE);
    }
    config.language = "English";
    auto session = std::make_unique<app::GameSession>(std::move(config));
    session->startLevel(generated ? 1 : largestShippedLevel());
    session->game().unlockPlayerForIntroAnimation();
    session->runFrame(DT);
    return session;
}

// Every character steps to a neighbouring cell and the step is resolved, as its end resolves it.
void stepEveryCharacter(game::GameScript& game) {
    game.stepStarting();
    for (const auto& handle : game.board.playerCubes) {
        player::Player* character = handle.get();
        if (character == nullptr || !character->object().activeSelf()) {
            continue;
        }
        player::PlayerInfo& at = character->pInfo;
        at.beforeX = at.x;
        at.beforeY = at.y;
        const bool right = game.board.platformCubes->contains(at.x, at.y + 1) &&
                           game.board.platformCubes->at(at.x, at.y + 1).get() != nullptr;
        (right ? at.y : at.x) += 1;
        character->object().localPosition = board::characterPlace(at.x, at.y);
        game.breakCube(at);
        game.checkGameStatus(at);
    }
}

void undoTimed(benchmark::State& state, app::GameSession& session, void (*takeStep)(game::GameScript&)) {
    game::GameScript& game = session.game();
    for (auto _ : state) {
        state.PauseTiming();
        takeStep(game);
        session.runFrame(DT);
        state.ResumeTiming();
        game.undo();
        state.PauseTiming();
        const bool undone = game.history.stepsTaken() == 0;
        // What the undo took off the board goes at the frame's end.
        session.runFrame(DT);
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("the step was not taken back");
            break;
        }
    }
}

void loseAtAFinish(game::GameScript& game) {
    game.stepStarting();
    game.gameOver();
}

void UndoOfAnOrdinaryStep(benchmark::State& state) {
    const auto session = makeSession(state.range(0) != 0);
    undoTimed(state, *session, stepEveryCharacter);
}
BENCHMARK(UndoOfAnOrdinaryStep)->ArgName("generated64")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void UndoOfACrash(benchmark::State& state) {
    const auto session = makeSession(state.range(0) != 0);
    undoTimed(state, *session, loseAtAFinish);
}
BENCHMARK(UndoOfACrash)->ArgName("generated64")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
