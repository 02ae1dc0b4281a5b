// The level checker: how many states a second its search sees, and how long checking every
// shipped level takes (validation, search and the replay through the game).
#include "check/checker.h"
#include "data/level_validator.h"
#include "check/measure_timing.h"
#include "engine/resources.h"
#include "solver/level_model.h"
#include "solver/solver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Full boards whose start and finish sit side by side: with an odd number of cubes no play covers
// them, so the search has to see every state; with an even number it finds a win late.
Grid board(int rows, int columns) {
    Grid grid(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns), "o"));
    grid[0][0] = "p";
    grid[0][1] = "f";
    return grid;
}

// Timers that must be walked in time, and a transfer with two destinations.
Grid timedBoard() {
    return {{"td02", "p_01", "o", "o", "o", "o"},
            {"o", "o", "o", "o", "o", "o"},
            {"tm02*__07", "o", "o", "o", "o", "o"},
            {"tm01*__11", "o", "o", "td02", "o", "o"},
            {"o", "o", "o", "t_02", "o", "f"}};
}

// Two characters, two locks, a double cube and a timer a bridge shows.
Grid twoCharacterBoard() {
    return {{"o", "l", "o", "o", "o", "o"},
            {"o", "f", "o", "o", "o", "o"},
            {"b_03", "p_02", "o", "o", "o", "o"},
            {"o", "p_01", "o", "e", "tm03*__09-b_03", "o"},
            {"o", "l", "o", "o", "d", "o"}};
}

std::filesystem::path writePack(const std::vector<Grid>& levels) {
    const auto pack = std::filesystem::temp_directory_path() / "stepfall-bench-check";
    std::filesystem::create_directories(pack / "Levels");
    for (std::size_t n = 0; n < levels.size(); ++n) {
        std::ofstream out(pack / "Levels" / (std::to_string(n + 1) + ".json"));
        out << R"({"levelNumber": )" << n + 1 << R"(, "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}, "level": [)";
        for (std::size_t r = 0; r < levels[n].size(); ++r) {
            out << (r ? "," : "") << R"({"row": [)";
            for (std::size_t c = 0; c < levels[n][r].size(); ++c) {
                out << (c ? "," : "") << '"' << levels[n][r][c] << '"';
            }
            out << "]}";
        }
        out << "]}";
    }
    return pack;
}

const std::vector<Grid>& benchLevels() {
    static const std::vector<Grid> levels = {board(5, 5), board(6, 6),   board(7, 6),
                                             board(7, 7), timedBoard(), twoCharacterBoard()};
    return levels;
}

solver::LevelModel model(int level) {
    static const std::filesystem::path pack = writePack(benchLevels());
    static const auto timing = check::measureGameTiming(STEPFALL_CONTENT_DIR, pack);
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack);
    const std::string resource = "Levels/" + std::to_string(level);
    return solver::buildLevelModel(level, *data::validateLevel(resource, resources.text(resource)).level, *timing);
}

void SearchStatesPerSecond(benchmark::State& state) {
    const solver::LevelModel level = model(static_cast<int>(state.range(0)));
    solver::SolveOptions options;
    options.maxStates = 50'000'000;
    std::size_t states = 0;
    for (auto _ : state) {
        const solver::SolveResult result = solver::solve(level, options);
        states += result.states;
        benchmark::DoNotOptimize(result.steps);
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states) / static_cast<double>(state.iterations()));
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(SearchStatesPerSecond)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

void CheckEveryShippedLevel(benchmark::State& state) {
    const check::CheckOptions options;
    for (auto _ : state) {
        const check::CheckReport report = check::runCheck(STEPFALL_CONTENT_DIR, options);
        if (!report.passed()) {
            state.SkipWithError("the shipped levels do not pass the check");
            break;
        }
    }
}
BENCHMARK(CheckEveryShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
