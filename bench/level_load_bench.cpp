// Loading and decoding a level: every pick, restart and next level reads the file afresh.
#include "board/cell_code.h"
#include "data/level_controller.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A 64x64 level of every cell-code form, written once into a temporary level pack.
std::filesystem::path writeGeneratedLevel() {
    const auto pack = std::filesystem::temp_directory_path() / "stepfall-bench-level";
    std::filesystem::create_directories(pack / "Levels");
    const char* codes[] = {"o", "d", "f", "t_01", "td01", "b_02", "bc01-b_02", "tm01*__30", "rm03", "o_04-rm03", "e", "n_05"};
    // The stream closes when this function returns, which flushes the level to disk before the
    // benchmark reads it.
    std::ofstream out(pack / "Levels" / "1.json");
    out << R"({"levelNumber": 1, "width": 64, "height": 64, "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}, "level": [)";
    for (int row = 0; row < 64; ++row) {
        out << (row ? "," : "") << R"({"row": [)";
        for (int column = 0; column < 64; ++column) {
            // The first cell takes "p" in place of "o". The rest cycle through the twelve codes by
            // cell number; as 64 is not a multiple of 12, each row starts four codes further on:
            // row 1 begins at 64 % 12 = 4, "td01".
            const char* code = row == 0 && column == 0 ? "p" : codes[(row * 64 + column) % 12];
            out << (column ? "," : "") << '"' << code << '"';
        }
        out << "]}";
    }
    out << "]}";
    return pack;
}

void LoadAndDecode64x64(benchmark::State& state) {
    // Writing the pack and setting up the controller stay outside the loop, so an iteration pays
    // only for loading and decoding.
    const auto pack = writeGeneratedLevel();
    engine::Log log;
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack);
    const data::LevelController controller(resources, log);
    for (auto _ : state) {
        const data::LevelDO level = controller.LoadLevelData(1);
        int kinds = 0;
        for (const auto& row : level.level) {
            for (const std::string& code : row.row) {
                // Counting the decoded codes gives each result a use, and handing the total to
                // DoNotOptimize keeps the compiler from dropping the work.
                kinds += board::decodeCellCode(code).cubeCode.has_value() ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(kinds);
    }
}
BENCHMARK(LoadAndDecode64x64)->Unit(benchmark::kMicrosecond);

}  // namespace
