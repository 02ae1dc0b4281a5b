// The editor's live proof on every shipped level's board, rebuilt in the editor: from the edit to
// the decided proof, the search's time, how many slices (one a frame) it took, and the longest
// slice; per level, then the median and the worst over all of them.
#include "check/measure_timing.h"
#include "data/level_controller.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/level_editor.h"
#include "game/live_proof.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A frame at 60 frames a second, which the slices are spread over.
constexpr double FRAME_MS = 1000.0 / 60.0;

struct ProofTime {
    double totalMs = 0.0;
    double longestSliceMs = 0.0;
    int slices = 0;
};

std::vector<data::LevelDO> shippedBoards() {
    const engine::Resources resources(STEPFALL_CONTENT_DIR, std::nullopt);
    engine::Log log;
    const data::LevelController levels(resources, log);
    std::vector<data::LevelDO> boards;
    for (int level = 1; resources.has(data::LevelController::levelResource(level)); ++level) {
        const auto editor = game::LevelEditor::fromLevel(levels.LoadLevelData(level));
        // A level the editor cannot take still gets an empty board, so that index b stays level b
        // + 1 in the printed table.
        boards.push_back(editor ? editor->level() : data::LevelDO{});
    }
    return boards;
}

// Runs the slices back to back, without waiting for frames, so totalMs is pure working time,
// including the prove call that starts it. If nothing is left to search after prove, the loop is
// skipped and both slice figures stay 0.
ProofTime timeProof(game::LiveProof& proof, const data::LevelDO& board) {
    ProofTime time;
    const auto began = Clock::now();
    proof.prove(board);
    while (proof.searching()) {
        const auto sliceBegan = Clock::now();
        proof.advance();
        time.longestSliceMs =
            std::max(time.longestSliceMs, std::chrono::duration<double, std::milli>(Clock::now() - sliceBegan).count());
        ++time.slices;
    }
    time.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    return time;
}

// Needs at least one value; with an even count it returns the upper of the two middle ones.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ProofOnEveryLevel(benchmark::State& state) {
    static const auto timing = check::measureGameTiming(STEPFALL_CONTENT_DIR, std::nullopt);
    const std::vector<data::LevelDO> boards = shippedBoards();
    game::LiveProof proof(*timing);
    // Starting at the largest double makes the first run of each board replace its entry.
    std::vector<ProofTime> fastest(boards.size(), ProofTime{std::numeric_limits<double>::max(), 0.0, 0});
    for (auto _ : state) {
        for (std::size_t b = 0; b < boards.size(); ++b) {
            const ProofTime time = timeProof(proof, boards[b]);
            if (time.totalMs < fastest[b].totalMs) {
                // The whole record is replaced, so the slice count and the longest slice belong to
                // the same run as the fastest total and are not minima of their own.
                fastest[b] = time;
            }
        }
    }
    std::printf("From an edit to the proof, the fastest of %lld runs (ms; at 60 frames a second the proof shows\n"
                "after the slices' frames or the search's time, whichever is longer):\n%-6s %10s %8s %14s %12s\n",
                static_cast<long long>(state.iterations()), "level", "search", "slices", "longest slice", "on screen");
    std::vector<double> onScreen;
    // Holds each level's longest slice in milliseconds, not its number of slices.
    std::vector<double> slices;
    double longestSlice = 0.0;
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const ProofTime& time = fastest[b];
        // With one slice a frame, the frames usually decide when the proof shows: 40 ms of search
        // in 5 slices takes 5 frames, about 83.3 ms. Slices longer than a frame turn this round:
        // 50 ms in 2 slices is more than the 33.3 ms of two frames, so 50 ms counts.
        const double shown = std::max(time.totalMs, time.slices * FRAME_MS);
        std::printf("%-6zu %10.2f %8d %14.2f %12.1f\n", b + 1, time.totalMs, time.slices, time.longestSliceMs, shown);
        onScreen.push_back(shown);
        slices.push_back(time.longestSliceMs);
        longestSlice = std::max(longestSlice, time.longestSliceMs);
    }
    std::printf("all: on screen median %.1f ms, worst %.1f ms; longest slice %.2f ms (median %.2f)\n", median(onScreen),
                *std::max_element(onScreen.begin(), onScreen.end()), longestSlice, median(slices));
    state.counters["median_ms"] = median(onScreen);
    state.counters["worst_ms"] = *std::max_element(onScreen.begin(), onScreen.end());
    state.counters["longest_slice_ms"] = longestSlice;
}

// Three passes over all boards give each one three runs to take the fastest from, and fixing the
// number keeps the library from calling the function again to find its own.
BENCHMARK(ProofOnEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
